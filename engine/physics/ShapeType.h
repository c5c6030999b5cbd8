#pragma once
// ShapeType: the collider shapes the narrow phase knows.
#include <cstdint>

namespace Engine {

enum class ShapeType : uint8_t { Sphere, Capsule, Box };

} // namespace Engine
