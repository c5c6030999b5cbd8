#pragma once
// PhysicsWorld: the engine's physics service: every registered body and collider, the step that
// moves them, the contact and trigger events, and the queries.
//
// There is one current PhysicsWorld (like World); tests make one next to their World and hook it
// into the Loop: `loop.SetPhysicsHook([&](float dt) { physics.Step(dt); });`. Bodies and colliders
// register themselves while they are enabled on active objects; constructing a world registers
// those that already are, destroying it lets them go without events.
//
// One step (Step), in this order:
//   1. removed bodies and colliders are dropped from the dense arrays;
//   2. bodies whose transform (or an ancestor's) changed are moved to that pose keeping their
//      velocity, and gathered with their forces; colliders follow their bodies, static colliders
//      whose transform changed are placed anew;
//   3. broad phase (BroadPhase), narrow phase (Narrowphase), warm-started contacts;
//   4. the solver (ContactSolver) and the body integration (see Rigidbody);
//   5. bodies write their poses back into their transforms as local values under their parents;
//   6. touching pairs are found and their events dispatched.
// Contacts act on the bodies' linear motion only: crowd members have their rotation frozen, and
// one contact point per pair is all the solver needs (see Narrowphase).
//
// Events. A pair is a pair of colliders whose layers collide (PhysicsLayers) and that are not on
// the same body.
//  - Collisions: neither collider is a trigger and at least one is on a non-kinematic body; the
//    pair touches when its surfaces are within contactOffset at the end of the step.
//    OnCollisionEnter/Stay/Exit(Collision) go to the components of both colliders' objects and
//    of their bodies' objects.
//  - Triggers: at least one collider is a trigger and at least one side has a body (kinematic or
//    not) or is a CharacterController; trigger–trigger pairs count. The pair touches while the
//    shapes overlap at the end of the step. OnTriggerEnter/Stay/Exit(other collider) go to the
//    same components.
//  - Enter once when a pair starts touching, Stay every step while it does, Exit once when it
//    ends for any reason: parted, a side disabled, deactivated, destroyed or re-layered out of the
//    matrix. Exit goes only to sides that saw the Enter and whose object still exists and is
//    active. Callbacks reach every live component of those objects, enabled or not; a component
//    added while a step's events run hears its object's pairs from the next step on (as
//    components enabled during a frame phase are called from the next phase on).
//  - Order: after the step, pair by pair sorted by registration order (by the collider registered
//    first, then by the other), then the exits of pairs no longer found in the same order; the
//    two sides of a pair run back to back, the earlier-registered collider's side first.
//  - The world is locked in one defined way while events run: a handler may move, disable,
//    destroy, re-layer or add bodies and colliders. Removal takes effect at once for events (every
//    pending event of a removed collider is dropped; the exits it causes run after the events
//    already pending) and for queries; the dense arrays are compacted at the next step. The pair
//    being told keeps its event: a step's Enter or Stay reaches both sides even when the first
//    side's handler disables either collider, unless it destroyed one of them or left the second
//    side's object inactive; a side told Enter this way gets its Exit after the events already
//    pending. Exits caused outside the step (a collider disabled in Update) run at once.
//
// Threads: the step runs on the calling thread; see SetWorkerCount. No heap allocation per step
// once the arrays have grown to the scene. Main thread only.
#include "engine/core/MathTypes.h"
#include "engine/core/Mathf.h"
#include "engine/physics/BodySync.h"
#include "engine/physics/BroadPhase.h"
#include "engine/physics/ColliderQueries.h"
#include "engine/physics/ContactEvents.h"
#include "engine/physics/ContactSolver.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/physics/PhysicsWorldDef.h"
#include "engine/physics/QueryTriggerInteraction.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/WorldShape.h"

#include <cstdint>
#include <vector>

namespace Engine {

class Collider;
class Rigidbody;
class Transform;

class PhysicsWorld : private ContactEvents::Source {
public:
    explicit PhysicsWorld(const PhysicsWorldDef& def = {});
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    static PhysicsWorld& Current();
    static bool HasCurrent();

    /// Advances the simulation by `dt` seconds (> 0) and dispatches the step's events. Not from
    /// inside a contact callback.
    void Step(float dt);
    /// Moves bodies and colliders to their transforms now (Step does this itself), so that
    /// queries see transforms changed since the last step.
    void SyncTransforms();

    Vector3 GetGravity() const { return _def.gravity; }
    void SetGravity(const Vector3& gravity);
    PhysicsLayers& Layers() { return _layers; }
    const PhysicsLayers& Layers() const { return _layers; }
    const PhysicsWorldDef& GetDef() const { return _def; }
    /// 1..16 sub-steps per step.
    void SetSubstepCount(int count);

    /// The step is single-threaded today: any count is accepted and recorded, and results are
    /// the same for every count because the work is done in one fixed order. Worker threads,
    /// when added, must keep that (each stage splits its work into fixed chunks merged in order).
    void SetWorkerCount(int count);
    int GetWorkerCount() const { return _def.workerCount; }

    // Queries. They see the poses of the last step (or SyncTransforms) and colliders registered
    // since; disabled colliders never. Results are in creation order of the colliders.

    /// Colliders on layers in `layerMask` whose shapes overlap the sphere; appended to `results`
    /// (pointers valid until the next step or destroy). Returns how many were appended.
    int OverlapSphere(const Vector3& center, float radius, std::vector<Collider*>& results,
                      uint32_t layerMask = PhysicsLayers::ALL_LAYERS,
                      QueryTriggerInteraction triggers = QueryTriggerInteraction::Collide);
    /// The nearest collider the ray enters within maxDistance (rays starting inside a collider do
    /// not hit it); ties go to the earlier-created collider. `direction` need not be unit length.
    bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                 float maxDistance = Mathf::POSITIVE_INFINITY, uint32_t layerMask = PhysicsLayers::ALL_LAYERS,
                 QueryTriggerInteraction triggers = QueryTriggerInteraction::Collide);

    // Counts, for tests and benchmarks.
    int GetBodyCount() const;
    int GetColliderCount() const;
    /// Solid contacts of the last step (speculative ones included) and those touching at its end.
    int GetContactCount() const { return _solver.ContactCount(); }
    int GetTouchingContactCount() const;

private:
    friend class Collider;
    friend class Rigidbody;
    friend class CharacterController;

    // Flags of a collider for the step.
    enum ColliderFlag : uint8_t {
        TRIGGER = 1,
        HAS_BODY = 2,
        DYNAMIC = 4,
        SPHERE = 8,
        LEVEL_BOX = 16, // a box with the world's axes (road tiles): its bounds are the box
    };
    struct ColliderInfo {
        Vector4 sphere{0.0f};  // centre and radius when the shape is a sphere (the common pair)
        uint32_t id = 0;       // creation order (instance id)
        int32_t body = 0;      // solver body, 0 = static world
        float margin = 0.0f;   // distance its body may travel this step
        float friction = 0.5f; // square root of the coefficient
        int32_t layer = 0;
        uint8_t flags = 0;
    };

    void RegisterBody(Rigidbody& body);
    void UnregisterBody(Rigidbody& body);
    void RegisterCollider(Collider& collider);
    void UnregisterCollider(Collider& collider, bool sendExits);
    void ColliderChanged(Collider& collider);
    WorldShape ShapeOf(const Collider& collider) const;
    Rigidbody* FindBodyFor(const Collider& collider) const;
    void AttachColliders(Rigidbody& body, Rigidbody* except);

    void Compact();
    void PlaceColliders();
    /// Whether the collider's transform moved since the last step (see PlaceColliders).
    bool ColliderMoved(Collider& collider);
    void ClearColliderTransforms();
    void PlaceCollider(Collider& collider, bool transformMoved);
    /// Step stages after the bodies' (BodySync): placed colliders with their flags and fat boxes;
    /// broad and narrow phase.
    void PrepareColliders();
    void FindContacts();
    void UpdateTouching();
    // ContactEvents::Source
    ContactEvents::Detail DetailOf(const ContactEvents::Record& record, bool previousStep) const override;

    PhysicsWorldDef _def;
    PhysicsLayers _layers;
    std::vector<Rigidbody*> _bodies;    // registration order; null = removed until compaction
    std::vector<Collider*> _colliders;  // registration order; null = removed until compaction
    std::vector<WorldShape> _shapes;    // per collider slot: its placed shape
    std::vector<ColliderInfo> _info;    // per collider slot, refreshed each step
    std::vector<Aabb> _boxes;           // per collider slot: fat boxes in the step, tight for queries
    std::vector<uint8_t> _moving;       // per collider slot: has a body
    std::vector<Vector4> _boundSpheres; // per collider slot: a sphere's fat bounds, or radius -1
    std::vector<uint8_t> _receivers;    // per collider slot: its side has contact handlers
    std::vector<int32_t> _remap;        // scratch of Compact
    std::vector<ContactSolver::Body> _solverBodies;
    std::vector<BroadPhase::Pair> _candidatePairs;
    std::vector<Transform*> _transformsToClear;
    std::vector<Collider*> _attachScratch;
    BroadPhase _broadPhase;
    ContactSolver _solver;
    ContactEvents _events;
    ColliderQueries _queries;
    BodySync _bodySync;
    bool _needsCompaction = false;
    bool _stepping = false;
    bool _badStepLogged = false;
};

} // namespace Engine
