#pragma once
// CharacterController: a capsule moved by code rather than by forces (Move), stopped by solid
// colliders and sliding along them. For the physics world it is a collider that counts as a
// kinematic body: it takes part in trigger events (a moving platform's trigger notices it) and
// dynamic bodies bump against it; it never responds to forces itself. Its capsule stands along the
// object's Y axis. Main thread only.
#include "engine/physics/Collider.h"

#include <cstdint>

namespace Engine {

class CharacterController final : public Collider {
public:
    /// Which sides touched something during the last Move (bit flags).
    enum CollisionFlags : uint8_t { NONE = 0, SIDES = 1, ABOVE = 2, BELOW = 4 };

    CharacterController();

    /// Local radius, >= 0. Default 0.5.
    float GetRadius() const { return _radius; }
    void SetRadius(float radius);
    /// Local length end to end, >= 0. Default 2.
    float GetHeight() const { return _height; }
    void SetHeight(float height);

    /// Moves by `motion` (world units) at once: penetrations into solid colliders on layers this
    /// one collides with are pushed out, sliding along their surfaces. Returns CollisionFlags.
    /// Not a sweep: keep single moves shorter than the obstacles are thick. A non-finite motion
    /// is refused with an error.
    uint8_t Move(const Vector3& motion);

    /// Flags of the last Move.
    uint8_t GetCollisionFlags() const { return _flags; }
    bool IsGrounded() const { return (_flags & BELOW) != 0; }
    /// Distance moved by the last Move over the frame's delta time (units/s).
    Vector3 GetVelocity() const { return _velocity; }

    WorldShape PlaceShape(const Vector3& position, const Quaternion& rotation,
                          const Vector3& scale) const override;

private:
    float _radius = 0.5f;
    float _height = 2.0f;
    Vector3 _velocity{0.0f};
    uint8_t _flags = NONE;
};

} // namespace Engine
