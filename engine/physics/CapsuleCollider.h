#pragma once
// CapsuleCollider: a cylinder with hemispherical ends along one local axis. `height` is the
// whole length including both caps; a height below twice the radius gives a sphere. The radius
// scales with the larger of the two other axes of the object's scale, the height with its own.
// A crowd member's shape while it carries the banner, and the boss's.
#include "engine/core/EnumNames.h"
#include "engine/physics/Collider.h"

namespace Engine {

class CapsuleCollider final : public Collider {
public:
    enum class Axis : uint8_t { X = 0, Y = 1, Z = 2 };

    CapsuleCollider() : Collider(ShapeType::Capsule, Vector3(0.0f)) {}
    CapsuleCollider(float radius, float height, Axis axis = Axis::Y, const Vector3& center = Vector3(0.0f));

    /// Local radius, >= 0. Default 0.5.
    float GetRadius() const { return _radius; }
    void SetRadius(float radius);
    /// Local length end to end, >= 0. Default 2.
    float GetHeight() const { return _height; }
    void SetHeight(float height);
    /// Local axis of the capsule. Default Y.
    Axis GetAxis() const { return _axis; }
    void SetAxis(Axis axis);

    /// Data fields: the shared ones (see Collider), radius, height and axis ("X", "Y" or "Z").
    static void Reflect(TypeBuilder<CapsuleCollider>& type) {
        ReflectCollider(type);
        type.Field("radius", &CapsuleCollider::_radius)
            .Range(0.0f, MAX_RADIUS)
            .Field("height", &CapsuleCollider::_height)
            .Range(0.0f, MAX_EXTENT)
            .Field("axis", &CapsuleCollider::_axis);
    }

    WorldShape PlaceShape(const Vector3& position, const Quaternion& rotation,
                          const Vector3& scale) const override;

    /// Shape of a capsule along `axis` in an object placed at this pose (shared with the
    /// character controller).
    static WorldShape Place(const Vector3& center, float radius, float height, Axis axis,
                            const Vector3& position, const Quaternion& rotation, const Vector3& scale);

private:
    float _radius = 0.5f;
    float _height = 2.0f;
    Axis _axis = Axis::Y;
};

} // namespace Engine

VORNLY_ENUM_NAMES(Engine::CapsuleCollider::Axis, {"X", Engine::CapsuleCollider::Axis::X},
                  {"Y", Engine::CapsuleCollider::Axis::Y}, {"Z", Engine::CapsuleCollider::Axis::Z});
