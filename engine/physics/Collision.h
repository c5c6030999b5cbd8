#pragma once
// Collision: what OnCollisionEnter/Stay/Exit tell a component about the other side of a solid
// contact. Built by the physics step for one callback; its pointers are valid during that call
// only (hold a Ref to keep the other object). The other side may already be disabled or
// destroyed in OnCollisionExit.
#include "engine/core/MathTypes.h"
#include "engine/physics/ContactPoint.h"

namespace Engine {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

class Collision {
public:
    Collision(Collider& other, const ContactPoint& contact, const Vector3& relativeVelocity,
              const Vector3& impulse);

    /// The other collider.
    Collider& GetCollider() const { return *_collider; }
    /// The other collider's object.
    GameObject& GetGameObject() const;
    Transform& GetTransform() const;
    /// The body the other collider is attached to, or null for a static collider.
    Rigidbody* GetRigidbody() const;

    /// Contacts of the pair (always one: bodies here respond with their linear motion only).
    int GetContactCount() const { return 1; }
    const ContactPoint& GetContact(int /*index*/) const { return _contact; }

    /// Velocity of the other side relative to this one at the start of the step (units/s).
    Vector3 GetRelativeVelocity() const { return _relativeVelocity; }
    /// Impulse the contact applied to this side during the step (N·s).
    Vector3 GetImpulse() const { return _impulse; }

private:
    Collider* _collider;
    ContactPoint _contact;
    Vector3 _relativeVelocity;
    Vector3 _impulse;
};

} // namespace Engine
