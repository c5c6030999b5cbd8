#pragma once
// Rigidbody: puts its object under the physics step: gravity, forces, drag and contacts move it.
//
// The body's pose is its object's world pose. Before each step a body whose transform (or any
// ancestor's) changed is moved to that pose keeping its velocity, so a member under a moving
// crowd anchor is carried along; after the step the body writes its pose back into its transform
// as local values under the parent. Colliders on the object and on descendants without a body of
// their own move with it.
//
// Motion. Contacts act on the linear motion only (crowd members, thrown figures and the boss
// have their rotation frozen or set by the game): angular velocity comes from AddTorque and
// SetAngularVelocity and turns the body, but contacts neither create nor stop it. Each step:
//   v ← (v + (g + F/m) · dt) / (1 + drag · dt)       (the damping law designers know)
//   ω ← (ω + τ/I · dt) / (1 + angularDrag · dt), |ω| ≤ maxAngularVelocity
// applied in sub-steps that compose to exactly these factors. I = 0.1 · mass per axis (a solid
// ball of radius 0.5) unless set.
//
// Kinematic bodies ignore forces, gravity and contacts; MovePosition/MoveRotation move them over
// the next step with the matching velocity, so they push dynamic bodies out of the way.
// Non-finite forces, velocities and positions are refused with one log line each.
// Main thread only; every setting may change at any time, also from contact callbacks.
#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"
#include "engine/core/TypeBuilder.h"
#include "engine/physics/ForceMode.h"
#include "engine/physics/ReceiverCache.h"
#include "engine/physics/RigidbodyConstraints.h"
#include "engine/physics/RigidbodyDef.h"

#include <cmath>
#include <cstdint>

namespace Engine {

class PhysicsWorld;
class Transform;

class Rigidbody final : public Component {
public:
    Rigidbody() = default;
    explicit Rigidbody(const RigidbodyDef& def);
    /// Copies the settings (the definition and a set inertia); the copy starts at rest and
    /// unregistered.
    Rigidbody(const Rigidbody& other);
    Rigidbody& operator=(const Rigidbody&) = delete;
    ~Rigidbody() override;

    float GetMass() const { return _def.mass; }
    /// > 0 and finite; other values are refused with an error.
    void SetMass(float mass);
    float GetDrag() const { return _def.drag; }
    /// >= 0 and finite.
    void SetDrag(float drag);
    float GetAngularDrag() const { return _def.angularDrag; }
    void SetAngularDrag(float angularDrag);
    float GetMaxAngularVelocity() const { return _def.maxAngularVelocity; }
    void SetMaxAngularVelocity(float radiansPerSecond);
    bool GetUseGravity() const { return _def.useGravity; }
    void SetUseGravity(bool useGravity) { _def.useGravity = useGravity; }
    bool IsKinematic() const { return _def.isKinematic; }
    /// Turning kinematic keeps the pose and drops pending forces; turning dynamic starts at rest.
    void SetIsKinematic(bool isKinematic);
    RigidbodyConstraints GetConstraints() const { return _def.constraints; }
    /// Frozen axes lose their velocity at once.
    void SetConstraints(RigidbodyConstraints constraints);
    /// Diagonal inertia for torques (kg·units²), each > 0.
    Vector3 GetInertiaTensor() const { return _inertia; }
    void SetInertiaTensor(const Vector3& inertia);

    /// Units per second, world space.
    Vector3 GetVelocity() const { return _velocity; }
    void SetVelocity(const Vector3& velocity);
    /// Radians per second about world axes.
    Vector3 GetAngularVelocity() const { return _angularVelocity; }
    void SetAngularVelocity(const Vector3& angularVelocity);

    /// The body's world pose as of the last step (the transform's while not registered).
    Vector3 GetPosition() const;
    Quaternion GetRotation() const;
    /// Teleports the body (and its transform) keeping its velocity.
    void SetPosition(const Vector3& position);
    void SetRotation(const Quaternion& rotation);
    /// Kinematic bodies travel there during the next step; dynamic bodies are teleported at its start.
    void MovePosition(const Vector3& position);
    void MoveRotation(const Quaternion& rotation);

    void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force) {
        // Inline for the common call (every member, every step); the rest goes out of line.
        if (mode == ForceMode::Force && !_def.isKinematic && std::isfinite(force.x + force.y + force.z)) {
            _pendingAcceleration += force * _inverseMass;
            return;
        }
        AddForceChecked(force, mode);
    }
    /// Force in the body's own axes.
    void AddRelativeForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);

    /// True while registered with a PhysicsWorld (enabled, on an active object, a world exists).
    bool IsRegistered() const { return _slot >= 0; }

    /// Checks the settings read from data (bad values fall back to the defaults with an error
    /// naming the object), then registers with the current PhysicsWorld.
    void OnEnable() override;
    void OnDisable() override;

    /// Data fields: mass, drag, angularDrag, maxAngularVelocity, useGravity, isKinematic,
    /// constraints (by name, e.g. "FreezeRotation").
    static void Reflect(TypeBuilder<Rigidbody>& type);

private:
    /// Brings the values derived from the definition (inverse mass, default inertia) up to date.
    void ApplyDef();

    friend class PhysicsWorld;
    friend class BodySync;
    friend class ContactEvents;

    void AddForceChecked(const Vector3& force, ForceMode mode);
    bool RefuseNonFinite(const Vector3& value, const char* what) const;
    Vector3 LinearMask() const;
    Vector3 AngularMask() const;

    // What every step reads and writes, together (a crowd's bodies are walked each step).
    Transform* _transform = nullptr; // set while registered
    int32_t _slot = -1;
    bool _hasMoveTarget = false;
    bool _hasRotationTarget = false;
    bool _poseChanged = false; // scratch of the step: the transform moved it
    mutable bool _nonFiniteTransformLogged = false;
    RigidbodyDef _def;
    float _inverseMass = 1.0f;
    Vector3 _position{0.0f};
    Quaternion _rotation{1.0f, 0.0f, 0.0f, 0.0f};
    Vector3 _lossyScale{1.0f}; // of the transform, as the last pose sync that moved it found it
    Vector3 _velocity{0.0f};
    Vector3 _angularVelocity{0.0f};
    // Gathered until the next step: accelerations (units/s², rad/s²) and instant changes.
    Vector3 _pendingAcceleration{0.0f};
    Vector3 _pendingVelocityChange{0.0f};
    Vector3 _pendingAngularAcceleration{0.0f};
    Vector3 _pendingAngularVelocityChange{0.0f};
    // Rarely used.
    Vector3 _inertia{0.1f};
    Vector3 _moveTarget{0.0f};
    Quaternion _rotationTarget{1.0f, 0.0f, 0.0f, 0.0f};
    PhysicsWorld* _world = nullptr;
    ReceiverCache _receivers; // of this body's object
    bool _inertiaSet = false;
};

} // namespace Engine
