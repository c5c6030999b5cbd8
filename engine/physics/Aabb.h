#pragma once
// Aabb: an axis-aligned box in world space, the broad phase's view of a collider.
#include "engine/core/MathTypes.h"

namespace Engine {

struct Aabb {
    Vector3 min{0.0f};
    Vector3 max{0.0f};

    bool Overlaps(const Aabb& other) const {
        return min.x <= other.max.x && other.min.x <= max.x && min.y <= other.max.y && other.min.y <= max.y &&
               min.z <= other.max.z && other.min.z <= max.z;
    }
    Aabb Expanded(float margin) const { return {min - Vector3(margin), max + Vector3(margin)}; }
    Vector3 HalfExtents() const { return (max - min) * 0.5f; }
};

} // namespace Engine
