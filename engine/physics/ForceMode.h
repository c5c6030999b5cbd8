#pragma once
// ForceMode: how Rigidbody::AddForce and AddTorque read their vector.
#include <cstdint>

namespace Engine {

enum class ForceMode : uint8_t {
    /// Newtons (mass · units/s²), applied over the next physics step: Δv = F / m · dt.
    Force,
    /// Units/s², applied over the next physics step regardless of mass: Δv = a · dt.
    Acceleration,
    /// Newton-seconds, applied at once: Δv = J / m.
    Impulse,
    /// Units/s, applied at once regardless of mass: Δv = v.
    VelocityChange,
};

} // namespace Engine
