#pragma once
// RigidbodyConstraints: axes along which a body may not move or about which it may not turn.
// World axes; a frozen position axis keeps its coordinate through every step (only a teleport
// through the transform or SetPosition changes it), a frozen rotation axis keeps no angular speed.
#include "engine/core/EnumNames.h"

#include <cstdint>

namespace Engine {

enum class RigidbodyConstraints : uint8_t {
    None = 0,
    FreezePositionX = 1 << 0,
    FreezePositionY = 1 << 1,
    FreezePositionZ = 1 << 2,
    FreezeRotationX = 1 << 3,
    FreezeRotationY = 1 << 4,
    FreezeRotationZ = 1 << 5,
    FreezePosition = FreezePositionX | FreezePositionY | FreezePositionZ,
    FreezeRotation = FreezeRotationX | FreezeRotationY | FreezeRotationZ,
    FreezeAll = FreezePosition | FreezeRotation,
};

constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<uint8_t>(a) | static_cast<uint8_t>(b));
}
constexpr RigidbodyConstraints operator&(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<uint8_t>(a) & static_cast<uint8_t>(b));
}
/// True when every flag of `flags` is set in `value`.
constexpr bool HasAll(RigidbodyConstraints value, RigidbodyConstraints flags) {
    return (value & flags) == flags;
}

} // namespace Engine

// Data names: the single axes and the usual combinations (a member freezes its rotation).
VORNLY_ENUM_NAMES(Engine::RigidbodyConstraints, {"None", Engine::RigidbodyConstraints::None},
                  {"FreezePositionX", Engine::RigidbodyConstraints::FreezePositionX},
                  {"FreezePositionY", Engine::RigidbodyConstraints::FreezePositionY},
                  {"FreezePositionZ", Engine::RigidbodyConstraints::FreezePositionZ},
                  {"FreezeRotationX", Engine::RigidbodyConstraints::FreezeRotationX},
                  {"FreezeRotationY", Engine::RigidbodyConstraints::FreezeRotationY},
                  {"FreezeRotationZ", Engine::RigidbodyConstraints::FreezeRotationZ},
                  {"FreezePosition", Engine::RigidbodyConstraints::FreezePosition},
                  {"FreezeRotation", Engine::RigidbodyConstraints::FreezeRotation},
                  {"FreezeAll", Engine::RigidbodyConstraints::FreezeAll});
