/*
 * Holds a body's settings, pose and velocities, and gathers forces and torques for the physics
 * step to use. Values are checked on three paths: the constructor quietly replaces bad ones,
 * ApplyDef logs and replaces them when the component is enabled, and the setters log and keep the
 * old value. Inverse mass and default inertia are derived from the mass, so each path that changes
 * the mass also renews them. Forces become accelerations or velocity changes as they are added,
 * and kinematic bodies drop them. OnEnable and OnDisable tie the body to a PhysicsWorld, and a
 * slot of 0 or more marks it as registered.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsWorld.h"

#include <cmath>

namespace Engine {
namespace {

bool Finite(const Vector3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// Besides finite parts this asks for a squared length above 1e-12, a length of about 1e-6, because
// callers normalize the result and a zero quaternion has no direction. A rotation that is merely
// not unit length passes.
bool Finite(const Quaternion& q) {
    return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w) &&
           glm::dot(q, q) > 1e-12f;
}

const char* ModeName(ForceMode mode) {
    switch (mode) {
    case ForceMode::Force:
        return "force";
    case ForceMode::Acceleration:
        return "acceleration";
    case ForceMode::Impulse:
        return "impulse";
    case ForceMode::VelocityChange:
        return "velocity change";
    }
    // Reached only by a value outside the enum, for instance one made by a cast.
    return "force";
}

} // namespace

Rigidbody::Rigidbody(const RigidbodyDef& def) : _def(def) {
    // The object does not exist yet to name in a message: bad values fall back to the defaults.
    const RigidbodyDef defaults;
    // Written as a negated comparison because NaN fails every comparison: `mass <= 0` would let
    // NaN through. The isfinite test then catches infinity.
    if (!(def.mass > 0.0f) || !std::isfinite(def.mass)) {
        _def.mass = defaults.mass;
    }
    if (!(def.drag >= 0.0f) || !std::isfinite(def.drag)) {
        _def.drag = defaults.drag;
    }
    if (!(def.angularDrag >= 0.0f) || !std::isfinite(def.angularDrag)) {
        _def.angularDrag = defaults.angularDrag;
    }
    // No isfinite test here, so infinity is accepted and means no cap on the angular speed. NaN
    // still falls back to the default.
    if (!(def.maxAngularVelocity >= 0.0f)) {
        _def.maxAngularVelocity = defaults.maxAngularVelocity;
    }
    _inertia = Vector3(0.1f * _def.mass);
    _inverseMass = 1.0f / _def.mass;
}

// Pose, velocities, pending forces, move targets, world and slot are left at their member
// defaults, so the copy does not claim the source's registration.
Rigidbody::Rigidbody(const Rigidbody& other)
    : Component(other), _def(other._def), _inverseMass(other._inverseMass), _inertia(other._inertia),
      _inertiaSet(other._inertiaSet) {}

// Data fields are bound straight to _def and bypass the setters, so their checks are repeated
// here. Running it again on good values changes nothing.
void Rigidbody::ApplyDef() {
    const RigidbodyDef defaults;
    if (!(_def.mass > 0.0f) || !std::isfinite(_def.mass)) {
        Log::Error("Rigidbody '{}': mass {} must be finite and > 0; using {}", GetName(), _def.mass,
                   defaults.mass);
        _def.mass = defaults.mass;
    }
    if (!(_def.drag >= 0.0f) || !std::isfinite(_def.drag)) {
        Log::Error("Rigidbody '{}': drag {} must be finite and >= 0; using {}", GetName(), _def.drag,
                   defaults.drag);
        _def.drag = defaults.drag;
    }
    if (!(_def.angularDrag >= 0.0f) || !std::isfinite(_def.angularDrag)) {
        Log::Error("Rigidbody '{}': angular drag {} must be finite and >= 0; using {}", GetName(),
                   _def.angularDrag, defaults.angularDrag);
        _def.angularDrag = defaults.angularDrag;
    }
    if (!(_def.maxAngularVelocity >= 0.0f)) {
        Log::Error("Rigidbody '{}': max angular velocity {} must be >= 0; using {}", GetName(),
                   _def.maxAngularVelocity, defaults.maxAngularVelocity);
        _def.maxAngularVelocity = defaults.maxAngularVelocity;
    }
    // Must follow the mass check, since both derived values use the mass. A mass of 2 gives
    // inertia 0.2 per axis and inverse mass 0.5. An inertia set by hand is kept.
    if (!_inertiaSet) {
        _inertia = Vector3(0.1f * _def.mass);
    }
    _inverseMass = 1.0f / _def.mass;
}

void Rigidbody::Reflect(TypeBuilder<Rigidbody>& type) {
    // A mass of zero would make the inverse mass infinite (it reads as the default); a million is
    // beyond any prop.
    type.Field("mass", &Rigidbody::_def, &RigidbodyDef::mass)
        .NonZero()
        .Range(0.001f, 1.0e6f)
        .Field("drag", &Rigidbody::_def, &RigidbodyDef::drag)
        .Min(0.0f)
        .Field("angularDrag", &Rigidbody::_def, &RigidbodyDef::angularDrag)
        .Min(0.0f)
        .Field("maxAngularVelocity", &Rigidbody::_def, &RigidbodyDef::maxAngularVelocity)
        .Min(0.0f)
        .Field("useGravity", &Rigidbody::_def, &RigidbodyDef::useGravity)
        .Field("isKinematic", &Rigidbody::_def, &RigidbodyDef::isKinematic)
        .Field("constraints", &Rigidbody::_def, &RigidbodyDef::constraints);
}

// Covers a body destroyed while still registered, so that the world is told before the object goes
// away.
Rigidbody::~Rigidbody() {
    if (_world != nullptr && _slot >= 0) {
        _world->UnregisterBody(*this);
    }
}

// Returns true when the value was refused, so callers return at once on true. `what` only names
// the quantity in the log.
bool Rigidbody::RefuseNonFinite(const Vector3& value, const char* what) const {
    if (Finite(value)) {
        return false;
    }
    Log::Error("Rigidbody '{}': refusing a non-finite {} ({}, {}, {})", GetName(), what, value.x, value.y,
               value.z);
    return true;
}

// A factor per world axis, 0 for frozen and 1 for free, to be multiplied into a vector.
// FreezePositionY alone gives (1, 0, 1).
Vector3 Rigidbody::LinearMask() const {
    const RigidbodyConstraints c = _def.constraints;
    return {HasAll(c, RigidbodyConstraints::FreezePositionX) ? 0.0f : 1.0f,
            HasAll(c, RigidbodyConstraints::FreezePositionY) ? 0.0f : 1.0f,
            HasAll(c, RigidbodyConstraints::FreezePositionZ) ? 0.0f : 1.0f};
}

Vector3 Rigidbody::AngularMask() const {
    const RigidbodyConstraints c = _def.constraints;
    return {HasAll(c, RigidbodyConstraints::FreezeRotationX) ? 0.0f : 1.0f,
            HasAll(c, RigidbodyConstraints::FreezeRotationY) ? 0.0f : 1.0f,
            HasAll(c, RigidbodyConstraints::FreezeRotationZ) ? 0.0f : 1.0f};
}

void Rigidbody::SetMass(float mass) {
    if (!(mass > 0.0f) || !std::isfinite(mass)) {
        Log::Error("Rigidbody '{}': mass {} must be finite and > 0", GetName(), mass);
        return;
    }
    if (!_inertiaSet) {
        _inertia = Vector3(0.1f * mass);
    }
    // Forces added earlier were already divided by the old mass, so only later ones feel the new
    // value.
    _def.mass = mass;
    _inverseMass = 1.0f / mass;
}

void Rigidbody::SetDrag(float drag) {
    if (!(drag >= 0.0f) || !std::isfinite(drag)) {
        Log::Error("Rigidbody '{}': drag {} must be finite and >= 0", GetName(), drag);
        return;
    }
    _def.drag = drag;
}

void Rigidbody::SetAngularDrag(float angularDrag) {
    if (!(angularDrag >= 0.0f) || !std::isfinite(angularDrag)) {
        Log::Error("Rigidbody '{}': angular drag {} must be finite and >= 0", GetName(), angularDrag);
        return;
    }
    _def.angularDrag = angularDrag;
}

void Rigidbody::SetMaxAngularVelocity(float radiansPerSecond) {
    if (!(radiansPerSecond >= 0.0f)) {
        Log::Error("Rigidbody '{}': max angular velocity {} must be >= 0", GetName(), radiansPerSecond);
        return;
    }
    _def.maxAngularVelocity = radiansPerSecond;
}

void Rigidbody::SetIsKinematic(bool isKinematic) {
    if (_def.isKinematic == isKinematic) {
        return;
    }
    // Queued forces and move targets belong to the old mode and are dropped on a switch either
    // way. The early return above keeps them when the mode does not change.
    _def.isKinematic = isKinematic;
    _pendingAcceleration = _pendingVelocityChange = Vector3(0.0f);
    _pendingAngularAcceleration = _pendingAngularVelocityChange = Vector3(0.0f);
    _hasMoveTarget = _hasRotationTarget = false;
    if (!isKinematic) {
        _velocity = _angularVelocity = Vector3(0.0f);
    }
}

void Rigidbody::SetConstraints(RigidbodyConstraints constraints) {
    // Stored first because both masks read the constraints from _def.
    _def.constraints = constraints;
    _velocity *= LinearMask();
    _angularVelocity *= AngularMask();
}

void Rigidbody::SetInertiaTensor(const Vector3& inertia) {
    if (!Finite(inertia) || !(inertia.x > 0.0f && inertia.y > 0.0f && inertia.z > 0.0f)) {
        Log::Error("Rigidbody '{}': inertia ({}, {}, {}) must be finite and > 0", GetName(), inertia.x,
                   inertia.y, inertia.z);
        return;
    }
    _inertia = inertia;
    _inertiaSet = true;
}

void Rigidbody::SetVelocity(const Vector3& velocity) {
    if (RefuseNonFinite(velocity, "velocity")) {
        return;
    }
    _velocity = velocity * LinearMask();
}

void Rigidbody::SetAngularVelocity(const Vector3& angularVelocity) {
    if (RefuseNonFinite(angularVelocity, "angular velocity")) {
        return;
    }
    // Frozen axes are removed before the speed is measured, so they do not use up the limit.
    _angularVelocity = angularVelocity * AngularMask();
    const float speed = glm::length(_angularVelocity);
    if (speed > _def.maxAngularVelocity && speed > 0.0f) {
        // Scales the whole vector, which keeps the axis of rotation. With a limit of 7, a speed of
        // 14 is multiplied by 0.5.
        _angularVelocity *= _def.maxAngularVelocity / speed;
    }
}

Vector3 Rigidbody::GetPosition() const {
    return _slot >= 0 ? _position : GetTransform().GetPosition();
}

Quaternion Rigidbody::GetRotation() const {
    return _slot >= 0 ? _rotation : GetTransform().GetRotation();
}

void Rigidbody::SetPosition(const Vector3& position) {
    if (RefuseNonFinite(position, "position")) {
        return;
    }
    // Both copies of the pose are written: GetPosition reads _position while registered and the
    // transform otherwise.
    _position = position;
    GetTransform().SetPosition(position);
}

void Rigidbody::SetRotation(const Quaternion& rotation) {
    if (!Finite(rotation)) {
        Log::Error("Rigidbody '{}': refusing a non-finite or zero rotation", GetName());
        return;
    }
    _rotation = glm::normalize(rotation);
    GetTransform().SetRotation(_rotation);
}

void Rigidbody::MovePosition(const Vector3& position) {
    if (RefuseNonFinite(position, "position")) {
        return;
    }
    // A dynamic body is placed at once through SetPosition. Only a kinematic one stores a target,
    // and a second call before the target is used replaces the first.
    if (!_def.isKinematic) {
        SetPosition(position);
        return;
    }
    _moveTarget = position;
    _hasMoveTarget = true;
}

void Rigidbody::MoveRotation(const Quaternion& rotation) {
    if (!Finite(rotation)) {
        Log::Error("Rigidbody '{}': refusing a non-finite or zero rotation", GetName());
        return;
    }
    if (!_def.isKinematic) {
        SetRotation(rotation);
        return;
    }
    _rotationTarget = glm::normalize(rotation);
    _hasRotationTarget = true;
}

// Also takes over from the inline AddForce when its sum of components is not finite. Large finite
// components can overflow that sum, so each one is tested again here and such a force is still
// accepted.
void Rigidbody::AddForceChecked(const Vector3& force, ForceMode mode) {
    if (RefuseNonFinite(force, ModeName(mode))) {
        return;
    }
    if (_def.isKinematic) {
        return;
    }
    // Force and Impulse are divided by the mass, the other two are not. With mass 2, an impulse of
    // 6 adds 3 to the velocity change, while VelocityChange adds the full 6.
    switch (mode) {
    case ForceMode::Force:
        _pendingAcceleration += force * _inverseMass;
        break;
    case ForceMode::Acceleration:
        _pendingAcceleration += force;
        break;
    case ForceMode::Impulse:
        _pendingVelocityChange += force * _inverseMass;
        break;
    case ForceMode::VelocityChange:
        _pendingVelocityChange += force;
        break;
    }
}

void Rigidbody::AddRelativeForce(const Vector3& force, ForceMode mode) {
    // The rotation is read now, so turning the body later does not redirect a force already added.
    AddForce(GetRotation() * force, mode);
}

void Rigidbody::AddTorque(const Vector3& torque, ForceMode mode) {
    if (RefuseNonFinite(torque, "torque")) {
        return;
    }
    if (_def.isKinematic) {
        return;
    }
    switch (mode) {
    case ForceMode::Force:
        // Divides component by component, so each axis of the torque meets the inertia entry of
        // the same axis.
        _pendingAngularAcceleration += torque / _inertia;
        break;
    case ForceMode::Acceleration:
        _pendingAngularAcceleration += torque;
        break;
    case ForceMode::Impulse:
        _pendingAngularVelocityChange += torque / _inertia;
        break;
    case ForceMode::VelocityChange:
        _pendingAngularVelocityChange += torque;
        break;
    }
}

void Rigidbody::OnEnable() {
    // Runs before registration so that the world receives a body with valid settings. Without a
    // current world the body stays unregistered and its pose getters read the transform.
    ApplyDef();
    if (PhysicsWorld::HasCurrent()) {
        PhysicsWorld::Current().RegisterBody(*this);
    }
}

void Rigidbody::OnDisable() {
    if (_world != nullptr && _slot >= 0) {
        _world->UnregisterBody(*this);
    }
}

} // namespace Engine
