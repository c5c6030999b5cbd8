/*
 * Stores the address of the other collider and looks up its object, transform and body on each
 * call, so that collider must still exist then; a static collider yields a null body.
 */
#include "engine/physics/Collision.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"

namespace Engine {

Collision::Collision(Collider& other, const ContactPoint& contact, const Vector3& relativeVelocity,
                     const Vector3& impulse)
    : _collider(&other), _contact(contact), _relativeVelocity(relativeVelocity), _impulse(impulse) {}

GameObject& Collision::GetGameObject() const {
    return _collider->GetGameObject();
}

Transform& Collision::GetTransform() const {
    return _collider->GetTransform();
}

Rigidbody* Collision::GetRigidbody() const {
    return _collider->GetAttachedRigidbody();
}

} // namespace Engine
