/*
 * Derives an axis-aligned box from a placed shape as its centre plus and minus one extent.
 */
#include "engine/physics/WorldShape.h"

#include <cmath>

namespace Engine {

Aabb WorldShape::Bounds() const {
    Vector3 extent(0.0f);
    switch (type) {
    case ShapeType::Sphere:
        extent = Vector3(radius);
        break;
    case ShapeType::Capsule:
        extent = glm::abs(halfSegment) + Vector3(radius);
        break;
    case ShapeType::Box:
        for (int axis = 0; axis < 3; ++axis) {
            // A unit axis (0.6, 0.8, 0) with half size 2 adds (1.2, 1.6, 0).
            extent += glm::abs(axes[axis]) * halfExtents[axis];
        }
        break;
    }
    return {center - extent, center + extent};
}

} // namespace Engine
