#pragma once
// WorldShape: a collider's shape placed in the world (transform, centre and scale applied), the
// input of the narrow phase, ray casts and overlap tests. Plain data, copied freely.
#include "engine/core/MathTypes.h"
#include "engine/physics/Aabb.h"
#include "engine/physics/ShapeType.h"

namespace Engine {

struct WorldShape {
    ShapeType type = ShapeType::Sphere;
    /// Sphere centre, capsule mid-point, box centre.
    Vector3 center{0.0f};
    /// Sphere and capsule radius (world units).
    float radius = 0.0f;
    /// Capsule: from the mid-point to the centre of one end cap (zero for a sphere-like capsule).
    Vector3 halfSegment{0.0f};
    /// Box: unit axes of its frame (columns of its rotation).
    Vector3 axes[3] = {{1.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f}, {0.0f, 0.0f, 1.0f}};
    /// Box: half size along each of its axes (world units, >= 0).
    Vector3 halfExtents{0.0f};

    /// Tight world bounds.
    Aabb Bounds() const;
    /// Moves the shape by `delta` (no rotation).
    void Translate(const Vector3& delta) { center += delta; }
};

} // namespace Engine
