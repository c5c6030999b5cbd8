#pragma once
// ContactPoint: one point of a solid contact, as seen by the side receiving the event.
#include "engine/core/MathTypes.h"

namespace Engine {

class Collider;

struct ContactPoint {
    /// World point between the two surfaces.
    Vector3 point{0.0f};
    /// Unit normal pointing from the other collider toward this one (the way this side is pushed).
    Vector3 normal{0.0f, 1.0f, 0.0f};
    /// Distance between the surfaces at the end of the step; negative when they overlap.
    float separation = 0.0f;
    /// The receiving side's collider and the other one; valid during the callback only.
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
};

} // namespace Engine
