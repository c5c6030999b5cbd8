/*
 * Holds the settings shared by the collider shapes and ties them to a PhysicsWorld. OnEnable
 * registers with the current world, and OnDisable or the destructor unregisters. A slot of zero or
 * more together with a world pointer means registered, and that state decides whether changes are
 * reported and where GetWorldShape reads from.
 */
#include "engine/physics/Collider.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsWorld.h"

#include <cmath>

namespace Engine {

Collider::Collider(ShapeType shapeType, const Vector3& center) : _shapeType(shapeType) {
    if (std::isfinite(center.x) && std::isfinite(center.y) && std::isfinite(center.z)) {
        _center = center;
    }
}

Collider::Collider(const Collider& other)
    : Component(other), _center(other._center), _frictionRoot(other._frictionRoot),
      _shapeType(other._shapeType), _isTrigger(other._isTrigger), _friction(other._friction) {}

Collider::~Collider() {
    // Normally unregistered by OnDisable; a collider torn down with its world never was.
    if (_world != nullptr && _slot >= 0) {
        _world->UnregisterCollider(*this, false);
    }
}

void Collider::SetIsTrigger(bool isTrigger) {
    _isTrigger = isTrigger;
    ShapeChanged();
}

void Collider::SetCenter(const Vector3& center) {
    if (!std::isfinite(center.x) || !std::isfinite(center.y) || !std::isfinite(center.z)) {
        Log::Error("Collider '{}': refusing a non-finite centre", GetName());
        return;
    }
    _center = center;
    ShapeChanged();
}

void Collider::SetFriction(float friction) {
    // The negated comparison also catches NaN, for which every ordered comparison is false.
    if (!(friction >= 0.0f) || !std::isfinite(friction)) {
        Log::Error("Collider '{}': friction {} must be finite and >= 0", GetName(), friction);
        return;
    }
    _friction = friction;
    // Kept in step with _friction so that a pair needs no square root: frictions 0.25 and 1 have
    // roots 0.5 and 1, whose product 0.5 is their geometric mean.
    _frictionRoot = std::sqrt(friction);
}

WorldShape Collider::GetWorldShape() const {
    if (_world != nullptr && _slot >= 0) {
        return _world->ShapeOf(*this);
    }
    const Transform& transform = GetTransform();
    return PlaceShape(transform.GetPosition(), transform.GetRotation(), transform.GetLossyScale());
}

void Collider::OnEnable() {
    // Reflected data is bound straight to the field and bypasses SetFriction, so the value is
    // checked here and its root recomputed before the world sees the collider.
    if (!(_friction >= 0.0f) || !std::isfinite(_friction)) {
        Log::Error("Collider '{}': friction {} must be finite and >= 0; using 0.5", GetName(), _friction);
        _friction = 0.5f;
    }
    _frictionRoot = std::sqrt(_friction);
    if (PhysicsWorld::HasCurrent()) {
        PhysicsWorld::Current().RegisterCollider(*this);
    }
}

void Collider::OnDisable() {
    // A collider enabled while no world existed has no slot, and there is nothing to undo.
    if (_world != nullptr && _slot >= 0) {
        _world->UnregisterCollider(*this, true);
    }
}

void Collider::ShapeChanged() {
    // Set even while unregistered; the world is notified only if it holds this collider.
    _shapeDirty = true;
    if (_world != nullptr && _slot >= 0) {
        _world->ColliderChanged(*this);
    }
}

} // namespace Engine
