#pragma once
// RaycastHit: where a ray met a collider (PhysicsWorld::Raycast).
#include "engine/core/MathTypes.h"
#include "engine/core/Ref.h"

namespace Engine {

class Collider;

struct RaycastHit {
    /// World point where the ray enters the collider.
    Vector3 point{0.0f};
    /// Surface normal there, unit length, facing the ray's origin side.
    Vector3 normal{0.0f};
    /// Distance from the ray's origin to the point (units).
    float distance = 0.0f;
    /// The collider hit; reads null once it is destroyed.
    Ref<Collider> collider;
};

} // namespace Engine
