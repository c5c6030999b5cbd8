/*
 * Turns a capsule's local radius, height and axis into a world-space segment with a radius. The
 * setters refuse a negative or non-finite size, keep the old value and otherwise report through
 * ShapeChanged. PlaceShape hands the stored settings to the static Place, which holds the geometry
 * and needs no collider instance.
 */
#include "engine/physics/CapsuleCollider.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <cmath>

namespace Engine {

CapsuleCollider::CapsuleCollider(float radius, float height, Axis axis, const Vector3& center)
    : Collider(ShapeType::Capsule, center) {
    // Bad sizes fall back to the member defaults; std::isfinite also turns away NaN.
    _radius = std::isfinite(radius) && radius >= 0.0f ? radius : 0.5f;
    _height = std::isfinite(height) && height >= 0.0f ? height : 2.0f;
    _axis = axis;
}

void CapsuleCollider::SetRadius(float radius) {
    if (!std::isfinite(radius) || radius < 0.0f) {
        Log::Error("CapsuleCollider '{}': radius {} must be finite and >= 0", GetName(), radius);
        return;
    }
    _radius = radius;
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
    if (!std::isfinite(height) || height < 0.0f) {
        Log::Error("CapsuleCollider '{}': height {} must be finite and >= 0", GetName(), height);
        return;
    }
    _height = height;
    ShapeChanged();
}

void CapsuleCollider::SetAxis(Axis axis) {
    _axis = axis;
    ShapeChanged();
}

WorldShape CapsuleCollider::PlaceShape(const Vector3& position, const Quaternion& rotation,
                                       const Vector3& scale) const {
    return Place(GetCenter(), _radius, _height, _axis, position, rotation, scale);
}

WorldShape CapsuleCollider::Place(const Vector3& center, float radius, float height, Axis axis,
                                  const Vector3& position, const Quaternion& rotation, const Vector3& scale) {
    const int along = static_cast<int>(axis);
    const Vector3 magnitude = glm::abs(scale);
    // The modulo picks the two axes across the capsule: for Y (1) they are Z and X, so a scale of
    // (2, 3, 1) multiplies the radius by 2.
    const float across = std::max(magnitude[(along + 1) % 3], magnitude[(along + 2) % 3]);
    WorldShape shape;
    shape.type = ShapeType::Capsule;
    shape.center = position + rotation * (center * scale);
    shape.radius = radius * across;
    Vector3 direction(0.0f);
    direction[along] = 1.0f;
    // Half the length minus one cap: height 2 and radius 0.5 at unit scale give 0.5. Height 0.6
    // would give -0.2, so the clamp leaves a zero segment, a sphere.
    const float halfSegment = std::max(0.5f * height * magnitude[along] - shape.radius, 0.0f);
    shape.halfSegment = rotation * direction * halfSegment;
    return shape;
}

} // namespace Engine
