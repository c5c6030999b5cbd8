#pragma once
// SphereCollider: a ball around its centre. The radius scales with the largest axis of the
// object's scale. A crowd member's shape (radius about 0.22).
#include "engine/physics/Collider.h"

namespace Engine {

class SphereCollider final : public Collider {
public:
    SphereCollider() : Collider(ShapeType::Sphere, Vector3(0.0f)) {}
    explicit SphereCollider(float radius, const Vector3& center = Vector3(0.0f));

    /// Local radius, >= 0. Default 0.5.
    float GetRadius() const { return _radius; }
    void SetRadius(float radius);

    /// Data fields: the shared ones (see Collider) and radius.
    static void Reflect(TypeBuilder<SphereCollider>& type) {
        ReflectCollider(type);
        type.Field("radius", &SphereCollider::_radius).Range(0.0f, MAX_RADIUS);
    }

    WorldShape PlaceShape(const Vector3& position, const Quaternion& rotation,
                          const Vector3& scale) const override;

private:
    float _radius = 0.5f;
};

} // namespace Engine
