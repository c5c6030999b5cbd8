/*
 * Keeps a ball's local radius valid and scales it, together with the centre, into a world shape.
 */
#include "engine/physics/SphereCollider.h"

#include "engine/core/Log.h"

#include <cmath>

namespace Engine {

SphereCollider::SphereCollider(float radius, const Vector3& center) : Collider(ShapeType::Sphere, center) {
    _radius = std::isfinite(radius) && radius >= 0.0f ? radius : 0.5f;
}

void SphereCollider::SetRadius(float radius) {
    if (!std::isfinite(radius) || radius < 0.0f) {
        Log::Error("SphereCollider '{}': radius {} must be finite and >= 0", GetName(), radius);
        return;
    }
    _radius = radius;
    ShapeChanged();
}

WorldShape SphereCollider::PlaceShape(const Vector3& position, const Quaternion& rotation,
                                      const Vector3& scale) const {
    WorldShape shape;
    shape.type = ShapeType::Sphere;
    // The offset is scaled before it is rotated, since the scale acts along the object's own axes.
    shape.center = position + rotation * (GetCenter() * scale);
    const Vector3 magnitude = glm::abs(scale);
    // Absolute values keep a mirrored scale from giving a negative radius: 0.5 at scale (1, -3, 2)
    // becomes 1.5.
    shape.radius = _radius * std::max(magnitude.x, std::max(magnitude.y, magnitude.z));
    return shape;
}

} // namespace Engine
