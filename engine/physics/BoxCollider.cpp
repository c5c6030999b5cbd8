/*
 * Keeps a box's local edge lengths valid and turns them into a world-space oriented box for a
 * given pose and scale.
 */
#include "engine/physics/BoxCollider.h"

#include "engine/core/Log.h"

#include <cmath>

#include <glm/gtc/quaternion.hpp>

namespace Engine {
namespace {

bool ValidSize(const Vector3& size) {
    return std::isfinite(size.x) && std::isfinite(size.y) && std::isfinite(size.z) && size.x >= 0.0f &&
           size.y >= 0.0f && size.z >= 0.0f;
}

} // namespace

BoxCollider::BoxCollider(const Vector3& size, const Vector3& center) : Collider(ShapeType::Box, center) {
    // A bad size silently becomes the unit box here, while SetSize logs it and keeps the previous
    // size. Zero lengths are accepted by both.
    _size = ValidSize(size) ? size : Vector3(1.0f);
}

void BoxCollider::SetSize(const Vector3& size) {
    if (!ValidSize(size)) {
        Log::Error("BoxCollider '{}': size ({}, {}, {}) must be finite and >= 0", GetName(), size.x, size.y,
                   size.z);
        return;
    }
    _size = size;
    ShapeChanged();
}

WorldShape BoxCollider::PlaceShape(const Vector3& position, const Quaternion& rotation,
                                   const Vector3& scale) const {
    WorldShape shape;
    shape.type = ShapeType::Box;
    shape.center = position + rotation * (GetCenter() * scale);
    const glm::mat3 frame = glm::mat3_cast(rotation);
    shape.axes[0] = frame[0];
    shape.axes[1] = frame[1];
    shape.axes[2] = frame[2];
    // The absolute value keeps mirrored scales usable: an edge of 2 under scale -3 gives a half
    // extent of 3.
    shape.halfExtents = glm::abs(_size * scale) * 0.5f;
    return shape;
}

} // namespace Engine
