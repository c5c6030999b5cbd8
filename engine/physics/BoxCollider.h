#pragma once
// BoxCollider: a box of the given size around its centre, oriented and scaled by its transform.
// Road tiles, walls, gates and the kill volumes of hazards.
#include "engine/physics/Collider.h"

namespace Engine {

class BoxCollider final : public Collider {
public:
    BoxCollider() : Collider(ShapeType::Box, Vector3(0.0f)) {}
    explicit BoxCollider(const Vector3& size, const Vector3& center = Vector3(0.0f));

    /// Local edge lengths, each >= 0. Default (1, 1, 1).
    Vector3 GetSize() const { return _size; }
    void SetSize(const Vector3& size);

    /// Data fields: the shared ones (see Collider) and size.
    static void Reflect(TypeBuilder<BoxCollider>& type) {
        ReflectCollider(type);
        type.Field("size", &BoxCollider::_size).Range(0.0f, MAX_EXTENT);
    }

    WorldShape PlaceShape(const Vector3& position, const Quaternion& rotation,
                          const Vector3& scale) const override;

private:
    Vector3 _size{1.0f};
};

} // namespace Engine
