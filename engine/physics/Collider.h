#pragma once
// Collider: the base of the shapes that take part in contacts, triggers and queries.
//
// A collider is attached to the nearest enabled Rigidbody on its own object or an ancestor and
// moves with it; without one it is static and follows its transform (moved through its own
// transform or any ancestor, it is placed anew before the next step). Its layer is its object's
// layer. It registers with the current PhysicsWorld while it is enabled on an active object.
// Every setting may change at any time; a change is seen by queries at once and by contacts from
// the next step. Main thread only.
//
// isTrigger: a trigger has no solid response; it reports OnTriggerEnter/Stay/Exit instead of
// collisions (see PhysicsWorld for the rules of events).
#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"
#include "engine/core/TypeBuilder.h"
#include "engine/physics/ReceiverCache.h"
#include "engine/physics/ShapeType.h"
#include "engine/physics/WorldShape.h"

#include <cstdint>

namespace Engine {

class PhysicsWorld;
class Rigidbody;
class Transform;

class Collider : public Component {
public:
    /// The largest size or offset data may give a shape (box size, height, centre): larger than
    /// any level piece, small enough that its bounds and contacts stay finite and precise.
    static constexpr float MAX_EXTENT = 1000.0f;
    /// The largest radius data may give a sphere or capsule: many times the largest in the game
    /// (0.6). A crowd of members this wide touches itself and the road everywhere and still plays;
    /// at 10 the road's curbs fling such members far along the track, where they stretch the
    /// broad phase's grid until a level crawls.
    static constexpr float MAX_RADIUS = 5.0f;

    ~Collider() override;

    ShapeType GetShapeType() const { return _shapeType; }

    bool IsTrigger() const { return _isTrigger; }
    void SetIsTrigger(bool isTrigger);
    /// Centre of the shape in the collider's own object space (scaled by its transform).
    Vector3 GetCenter() const { return _center; }
    void SetCenter(const Vector3& center);
    /// Coulomb friction coefficient, >= 0; a pair uses the geometric mean of its two. Default 0.5.
    float GetFriction() const { return _friction; }
    void SetFriction(float friction);

    /// The body this collider moves with, or null when it is static (or not registered).
    Rigidbody* GetAttachedRigidbody() const { return _body; }
    /// True while registered with a PhysicsWorld (enabled, on an active object, a world exists).
    bool IsRegistered() const { return _slot >= 0; }

    /// The shape in the world as the physics world holds it now (from the transform when the
    /// collider is not registered).
    WorldShape GetWorldShape() const;
    /// World bounds of GetWorldShape.
    Aabb GetBounds() const { return GetWorldShape().Bounds(); }

    /// Checks the friction read from data, then registers with the current PhysicsWorld.
    void OnEnable() override;
    void OnDisable() override;

    /// The data fields every shape shares: isTrigger, center, friction.
    template <typename T>
    static void ReflectCollider(TypeBuilder<T>& type) {
        type.Field("isTrigger", &Collider::_isTrigger)
            .Field("center", &Collider::_center)
            .Range(-MAX_EXTENT, MAX_EXTENT)
            .Field("friction", &Collider::_friction)
            .Min(0.0f);
    }

    /// The shape for a collider object at this world pose and lossy scale.
    virtual WorldShape PlaceShape(const Vector3& position, const Quaternion& rotation,
                                  const Vector3& scale) const = 0;

protected:
    /// A non-finite centre is replaced by the origin (the object does not exist yet to log it).
    Collider(ShapeType shapeType, const Vector3& center);
    /// Copies the settings; the copy starts unregistered.
    Collider(const Collider& other);
    Collider& operator=(const Collider&) = delete;
    /// Subclasses call this after changing a shape setting.
    void ShapeChanged();

private:
    friend class PhysicsWorld;
    friend class CharacterController;
    friend class ContactEvents;

    // What every step reads first, together (a crowd's colliders are walked each step).
    Rigidbody* _body = nullptr;
    Transform* _transform = nullptr; // set while registered
    Vector3 _center{0.0f};
    Vector3 _lossyScale{1.0f};
    float _frictionRoot = 0.70710678f; // square root of _friction: pairs multiply two roots
    int32_t _slot = -1;
    ReceiverCache _receivers; // of this collider's object
    ShapeType _shapeType;
    bool _isTrigger = false;
    bool _shapeDirty = true;
    bool _outOfGrid = false;  // bounds not finite: left out of the broad phase (warned once)
    bool _controller = false; // a CharacterController: counts as a kinematic body
    // Pose of this collider's object relative to its body's object (body frame).
    Vector3 _offsetPosition{0.0f};
    Quaternion _offsetRotation{1.0f, 0.0f, 0.0f, 0.0f};
    PhysicsWorld* _world = nullptr;
    float _friction = 0.5f;
};

} // namespace Engine
