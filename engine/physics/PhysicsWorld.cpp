/*
 * Steps a world of rigid bodies and colliders and answers queries on it. Colliders live in
 * parallel arrays that share one slot index, and a removed entry leaves a null hole until the next
 * Step closes it, so stored slots stay valid in between. A step reads body poses into solver
 * bodies, places shapes and fat boxes from them, turns candidate pairs into solver contacts or
 * trigger records, solves, writes the bodies back, decides which pairs touch and only then
 * delivers events. Solver body 0 is the static world, so a body in slot n is solver body n + 1.
 * Each stage reads what the one before it wrote, so their order is fixed.
 */
#include "engine/physics/PhysicsWorld.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Narrowphase.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

#include <algorithm>
#include <cassert>
#include <cfloat>
#include <cmath>

namespace Engine {
namespace {

// Set by the constructor and cleared by the destructor; it does not own the world.
PhysicsWorld* currentPhysicsWorld = nullptr;

constexpr int MAX_SUBSTEPS = 16;

// A box no query or pair can overlap: it marks removed slots until compaction.
Aabb NeverBox() {
    // The corners are swapped, the first far above the second, so an interval test against
    // ordinary bounds fails on every axis.
    return {Vector3(FLT_MAX), Vector3(-FLT_MAX)};
}

bool Finite(const Vector3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

bool Finite(const Quaternion& q) {
    return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}

// Repairs settings one at a time: an unusable value falls back to its default or is clamped, and
// the others stay as given. A substep count of 0 becomes 1 and one of 40 becomes 16.
PhysicsWorldDef Sanitized(PhysicsWorldDef def) {
    const PhysicsWorldDef defaults;
    def.substepCount = std::clamp(def.substepCount, 1, MAX_SUBSTEPS);
    if (!Finite(def.gravity)) {
        def.gravity = defaults.gravity;
    }
    auto positive = [](float& value, float fallback) {
        // Written as a negated comparison so that NaN, which fails every comparison, takes the
        // fallback too. Zero is replaced here but kept by nonNegative below.
        if (!(value > 0.0f) || !std::isfinite(value)) {
            value = fallback;
        }
    };
    auto nonNegative = [](float& value, float fallback) {
        if (!(value >= 0.0f) || !std::isfinite(value)) {
            value = fallback;
        }
    };
    nonNegative(def.contactHertz, defaults.contactHertz);
    positive(def.contactDampingRatio, defaults.contactDampingRatio);
    positive(def.maxPushoutSpeed, defaults.maxPushoutSpeed);
    nonNegative(def.speculativeDistance, defaults.speculativeDistance);
    nonNegative(def.contactOffset, defaults.contactOffset);
    positive(def.gridCellSize, defaults.gridCellSize);
    positive(def.coarseCellSize, defaults.coarseCellSize);
    def.workerCount = std::max(def.workerCount, 1);
    return def;
}

} // namespace

// --- Lifetime ----------------------------------------------------------------------------------

PhysicsWorld::PhysicsWorld(const PhysicsWorldDef& def)
    : _def(Sanitized(def)), _events(_colliders, _receivers, *this), _queries(_colliders, _shapes) {
    assert(currentPhysicsWorld == nullptr && "only one PhysicsWorld at a time");
    currentPhysicsWorld = this;
    // The broad phase and the queries each take the cell sizes, both from the sanitized settings,
    // so neither sees a zero or NaN edge.
    _broadPhase.SetCellSizes(_def.gridCellSize, _def.coarseCellSize);
    _queries.SetCellSizes(_def.gridCellSize, _def.coarseCellSize);
    constexpr size_t EXPECTED = 1024;
    _bodies.reserve(EXPECTED);
    _colliders.reserve(EXPECTED);
    _shapes.reserve(EXPECTED);
    _info.reserve(EXPECTED);
    _boxes.reserve(EXPECTED);
    _moving.reserve(EXPECTED);
    _boundSpheres.reserve(EXPECTED);
    _receivers.reserve(EXPECTED);
    // One more than the bodies, for the static world at index 0.
    _solverBodies.reserve(EXPECTED + 1);
    _candidatePairs.reserve(EXPECTED * 8);
    // Adopts components that were live before this world existed. They may come in any order:
    // RegisterCollider looks for a body above it, and RegisterBody re-attaches the colliders
    // already registered below it.
    if (World::HasCurrent()) {
        World::Current().ForEachLiveComponent(
            [](Component& component, void* raw) {
                auto* world = static_cast<PhysicsWorld*>(raw);
                if (auto* body = dynamic_cast<Rigidbody*>(&component)) {
                    world->RegisterBody(*body);
                } else if (auto* collider = dynamic_cast<Collider*>(&component)) {
                    world->RegisterCollider(*collider);
                }
            },
            this);
    }
}

// Components can outlive the world, so each is put back to its unregistered state. Slot -1 makes a
// later unregister call return at once, and clearing the pointers keeps them from reaching a dead
// world.
PhysicsWorld::~PhysicsWorld() {
    for (Rigidbody* body : _bodies) {
        if (body != nullptr) {
            body->_slot = -1;
            body->_world = nullptr;
        }
    }
    for (Collider* collider : _colliders) {
        if (collider != nullptr) {
            collider->_slot = -1;
            collider->_world = nullptr;
            collider->_body = nullptr;
        }
    }
    _events.Clear();
    currentPhysicsWorld = nullptr;
}

PhysicsWorld& PhysicsWorld::Current() {
    assert(currentPhysicsWorld != nullptr && "no PhysicsWorld exists");
    return *currentPhysicsWorld;
}

bool PhysicsWorld::HasCurrent() {
    return currentPhysicsWorld != nullptr;
}

void PhysicsWorld::SetGravity(const Vector3& gravity) {
    // One NaN here would spread into the velocity of each body that feels gravity, so the old
    // value is kept instead.
    if (!Finite(gravity)) {
        Log::Error("Physics: refusing a non-finite gravity ({}, {}, {})", gravity.x, gravity.y, gravity.z);
        return;
    }
    _def.gravity = gravity;
}

void PhysicsWorld::SetSubstepCount(int count) {
    _def.substepCount = std::clamp(count, 1, MAX_SUBSTEPS);
}

void PhysicsWorld::SetWorkerCount(int count) {
    _def.workerCount = std::max(count, 1);
}

// Counts the entries rather than taking the array's size, which includes the holes left by removed
// bodies until compaction.
int PhysicsWorld::GetBodyCount() const {
    return static_cast<int>(
        std::count_if(_bodies.begin(), _bodies.end(), [](auto* b) { return b != nullptr; }));
}

int PhysicsWorld::GetColliderCount() const {
    return static_cast<int>(
        std::count_if(_colliders.begin(), _colliders.end(), [](auto* c) { return c != nullptr; }));
}

int PhysicsWorld::GetTouchingContactCount() const {
    int count = 0;
    for (const ContactEvents::Record& record : _events.Pairs()) {
        // Trigger pairs carry no solver contact and are left out. A pair with a contact may still
        // be apart, since speculative contacts are made before the surfaces meet, hence the flag
        // test.
        if (record.contact >= 0 && (record.flags & ContactEvents::TOUCHING) != 0) {
            ++count;
        }
    }
    return count;
}

// --- Registration ------------------------------------------------------------------------------

Rigidbody* PhysicsWorld::FindBodyFor(const Collider& collider) const {
    // A controller's collider is never attached to a body, even with one above it;
    // PrepareColliders marks it as moving by other means.
    if (collider._controller) {
        return nullptr;
    }
    for (const Transform* node = &collider.GetTransform(); node != nullptr; node = node->GetParent()) {
        Rigidbody* body = node->GetGameObject().GetComponent<Rigidbody>();
        // The nearest registered body wins. One that is not registered here is passed over and the
        // walk goes on to its parents, which is how UnregisterBody finds the next holder.
        if (body != nullptr && body->_slot >= 0 && body->_world == this) {
            return body;
        }
    }
    return nullptr;
}

void PhysicsWorld::RegisterBody(Rigidbody& body) {
    if (body._slot >= 0) {
        return;
    }
    body._world = this;
    body._transform = &body.GetTransform();
    body._slot = static_cast<int32_t>(_bodies.size());
    _bodies.push_back(&body);
    const Transform& transform = body.GetTransform();
    // Colliders are placed from this cached pose rather than from the transform, so it has to be
    // filled before the first placement.
    body._position = transform.GetPosition();
    body._rotation = transform.GetRotation();
    // Colliders below it now move with it unless a nearer body holds them.
    _attachScratch.clear();
    body.GetGameObject().GetComponentsInChildren<Collider>(_attachScratch, true);
    for (Collider* collider : _attachScratch) {
        if (collider->_slot >= 0 && collider->_world == this) {
            collider->_body = FindBodyFor(*collider);
            ColliderChanged(*collider);
        }
    }
}

void PhysicsWorld::UnregisterBody(Rigidbody& body) {
    const int32_t slot = body._slot;
    if (slot < 0) {
        return;
    }
    // Leaves a hole instead of erasing, since erasing would shift the slots that other bodies
    // hold.
    _bodies[size_t(slot)] = nullptr;
    // Must come before the FindBodyFor calls below, or they would find this same body again and
    // leave its colliders attached to it.
    body._slot = -1;
    body._world = nullptr;
    // Forces and impulses not yet applied are dropped, so they do not kick the body if it is
    // registered again later.
    body._pendingAcceleration = body._pendingVelocityChange = Vector3(0.0f);
    body._pendingAngularAcceleration = body._pendingAngularVelocityChange = Vector3(0.0f);
    _needsCompaction = true;
    // Compare pointers only: the body may be on its way to destruction.
    for (Collider* collider : _colliders) {
        if (collider != nullptr && collider->_body == &body) {
            collider->_body = FindBodyFor(*collider);
            ColliderChanged(*collider);
        }
    }
}

// Adds one entry to each per-slot array so that they stay the same length. The box, moving flag
// and bound sphere are placeholders until PrepareColliders fills them, but the shape is placed at
// once by ColliderChanged, which needs the slot and the body to be set first.
void PhysicsWorld::RegisterCollider(Collider& collider) {
    if (collider._slot >= 0) {
        return;
    }
    collider._world = this;
    collider._transform = &collider.GetTransform();
    collider._slot = static_cast<int32_t>(_colliders.size());
    _colliders.push_back(&collider);
    _shapes.emplace_back();
    _info.emplace_back();
    _boxes.push_back(NeverBox());
    _moving.push_back(0);
    _boundSpheres.emplace_back(0.0f, 0.0f, 0.0f, -1.0f);
    _receivers.push_back(1);
    collider._body = FindBodyFor(collider);
    ColliderChanged(collider);
}

// The shape stays in its slot, because DetailOf still reads it for the exit events. The slot
// itself is reclaimed by Compact at the next step. A collider that is already out returns early,
// so a second call sends no second round of exits.
void PhysicsWorld::UnregisterCollider(Collider& collider, bool sendExits) {
    const int32_t slot = collider._slot;
    if (slot < 0) {
        return;
    }
    _colliders[size_t(slot)] = nullptr;
    _boxes[size_t(slot)] = NeverBox();
    collider._slot = -1;
    _needsCompaction = true;
    _queries.Invalidate();
    // The exits are built while the collider still knows its body; handlers run only after the
    // collider has fully left (they may enable it again).
    _events.EndPairsOf(slot, collider, sendExits);
    collider._body = nullptr;
    collider._world = nullptr;
    _events.DeliverQueuedExits();
}

void PhysicsWorld::ColliderChanged(Collider& collider) {
    // Placed from the transforms at once, so queries see the change before the next step.
    collider._shapeDirty = true;
    const Transform& transform = collider.GetTransform();
    const Vector3 position = transform.GetPosition();
    const Quaternion rotation = transform.GetRotation();
    collider._lossyScale = transform.GetLossyScale();
    // The offset is the collider's pose in its body's frame, which later placements multiply back.
    // With an unturned body at (10, 0, 0) and the collider at (10, 2, 0) it is (0, 2, 0). The
    // dirty flag stays set, so the next PlaceCollider places the shape again from the body's
    // cached pose even if no transform moves.
    if (collider._body != nullptr) {
        const Transform& bodyTransform = collider._body->GetTransform();
        const Quaternion inverse = glm::inverse(bodyTransform.GetRotation());
        collider._offsetPosition = inverse * (position - bodyTransform.GetPosition());
        collider._offsetRotation = inverse * rotation;
    } else {
        collider._offsetPosition = Vector3(0.0f);
        collider._offsetRotation = QUATERNION_IDENTITY;
    }
    _shapes[size_t(collider._slot)] = collider.PlaceShape(position, rotation, collider._lossyScale);
    _queries.Invalidate();
}

// The collider must be registered: slot -1 is no valid index.
WorldShape PhysicsWorld::ShapeOf(const Collider& collider) const {
    return _shapes[size_t(collider._slot)];
}

// --- The step ----------------------------------------------------------------------------------

void PhysicsWorld::Step(float dt) {
    // The negated test also catches NaN. The error is logged once per world, as a bad step length
    // would otherwise repeat it on every call.
    if (!(dt > 0.0f) || !std::isfinite(dt)) {
        if (!_badStepLogged) {
            Log::Error("Physics: step length {} must be finite and > 0; step skipped", dt);
            _badStepLogged = true;
        }
        return;
    }
    // A nested step would rebuild the pair and shape arrays that the outer step or the event
    // dispatch is still walking.
    if (_stepping || _events.IsDispatching()) {
        Log::Error("Physics: Step called from inside a physics step or contact callback; ignored");
        return;
    }
    _stepping = true;
    // Goes first because everything after it stores slots: solver body indices, pairs and event
    // records would point at the wrong entries if slots moved later in the step.
    Compact();
    // Fills the solver bodies and margins that PrepareColliders reads next, so the two cannot be
    // swapped.
    _bodySync.Prepare(_bodies, _def.gravity, _def.substepCount, dt, _solverBodies);
    PrepareColliders();
    FindContacts();
    ContactSolver::Settings settings;
    settings.dt = dt;
    settings.substeps = _def.substepCount;
    settings.contactHertz = _def.contactHertz;
    settings.dampingRatio = _def.contactDampingRatio;
    settings.maxPushoutSpeed = _def.maxPushoutSpeed;
    _solver.Solve(settings, _solverBodies);
    _bodySync.Finish(_bodies, _solverBodies, dt);
    // Runs after Finish, as it places turned colliders from the bodies' end-of-step poses.
    UpdateTouching();
    _queries.Invalidate();
    // Cleared before the events go out, so while handlers run it is the dispatching test that
    // turns away Step and SyncTransforms.
    _stepping = false;
    _events.Dispatch();
}

void PhysicsWorld::SyncTransforms() {
    if (_stepping || _events.IsDispatching()) {
        return;
    }
    // Bodies first: attached colliders are placed from the pose and the changed flag that this
    // refreshes.
    _bodySync.SyncPoses(_bodies);
    PlaceColliders();
    _queries.Invalidate();
}

// Closes the holes while keeping the order. With colliders A, null, C, the last moves from slot 2
// to slot 1 and the remap reads 0, -1, 1. The write index never passes the read index, so no entry
// is overwritten before it has been read.
void PhysicsWorld::Compact() {
    if (!_needsCompaction) {
        return;
    }
    size_t write = 0;
    for (size_t read = 0; read < _bodies.size(); ++read) {
        if (Rigidbody* body = _bodies[read]) {
            body->_slot = static_cast<int32_t>(write);
            _bodies[write++] = body;
        }
    }
    _bodies.resize(write);

    _remap.assign(_colliders.size(), -1);
    write = 0;
    for (size_t read = 0; read < _colliders.size(); ++read) {
        Collider* collider = _colliders[read];
        if (collider == nullptr) {
            continue;
        }
        collider->_slot = static_cast<int32_t>(write);
        _remap[read] = static_cast<int32_t>(write);
        _colliders[write] = collider;
        // Of the derived arrays only the shapes are carried over, because an unmoved static
        // collider is not placed again. The others are just cut to length, as PrepareColliders
        // refills them in the same step.
        _shapes[write] = _shapes[read];
        ++write;
    }
    _colliders.resize(write);
    _shapes.resize(write);
    _info.resize(write);
    _boxes.resize(write);
    _moving.resize(write);
    _boundSpheres.resize(write);
    _receivers.resize(write);
    // Pair records refer to colliders by slot, so they must follow the move; -1 marks a collider
    // that is gone.
    _events.Remap(_remap);
    _needsCompaction = false;
    _queries.Invalidate();
}

void PhysicsWorld::PlaceColliders() {
    _transformsToClear.clear();
    for (Collider* collider : _colliders) {
        if (collider != nullptr) {
            PlaceCollider(*collider, ColliderMoved(*collider));
        }
    }
    ClearColliderTransforms();
}

bool PhysicsWorld::ColliderMoved(Collider& collider) {
    // A collider on its body's object follows the body's flag (cleared with the body's). Others
    // read their own transform's, cleared only after all have read it: two colliders may share one.
    if (collider._body != nullptr && collider._transform == collider._body->_transform) {
        return collider._body->_poseChanged;
    }
    if (!collider._transform->HasChanged()) {
        return false;
    }
    _transformsToClear.push_back(collider._transform);
    return true;
}

void PhysicsWorld::ClearColliderTransforms() {
    // A transform shared by two colliders is listed twice, which does no harm, as clearing the
    // flag again changes nothing.
    for (Transform* transform : _transformsToClear) {
        transform->SetHasChanged(false);
    }
    _transformsToClear.clear();
}

// Writes the collider's shape by one of three routes: a sphere on its body's own object only has
// its centre moved, other attached colliders combine the body's pose with their stored offset, and
// colliders without a body are placed from their transform, and only if it moved or the shape is
// dirty. A dirty sphere takes the full route once, which sets its type and radius for the short
// one.
void PhysicsWorld::PlaceCollider(Collider& collider, bool transformMoved) {
    Rigidbody* body = collider._body;
    Vector3 position;
    Quaternion rotation;
    if (body != nullptr && collider._shapeType == ShapeType::Sphere &&
        collider._transform == body->_transform && !collider._shapeDirty) {
        // A member's ball on its own body (the common case): move the centre, keep the radius
        // unless the scale changed.
        WorldShape& shape = _shapes[size_t(collider._slot)];
        if (transformMoved && body->_lossyScale != collider._lossyScale) {
            collider._lossyScale = body->_lossyScale;
            const Vector3 magnitude = glm::abs(collider._lossyScale);
            // A sphere cannot be stretched, so the largest axis decides: radius 0.5 under scale
            // (1, -3, 2) becomes 1.5.
            shape.radius = static_cast<const SphereCollider&>(collider).GetRadius() *
                           std::max(magnitude.x, std::max(magnitude.y, magnitude.z));
        }
        // The local centre is scaled before it is turned; a zero centre, which rotation cannot
        // move, skips the quaternion product.
        const Vector3 local = collider._center * collider._lossyScale;
        shape.center = body->_position;
        if (local.x != 0.0f || local.y != 0.0f || local.z != 0.0f) {
            shape.center += body->_rotation * local;
        }
        return;
    }
    if (body != nullptr) {
        const Transform& transform = *collider._transform;
        if (&transform == body->_transform) {
            if (collider._shapeDirty) {
                collider._lossyScale = transform.GetLossyScale();
            } else if (transformMoved) {
                collider._lossyScale = body->_lossyScale; // found by the body's pose sync
            }
        } else if (transformMoved || collider._shapeDirty) {
            // Moved against its body (or its body was written back): take the offset anew.
            const Transform& bodyTransform = *body->_transform;
            // Both poses are read from the transforms here, not from the body's cached pose, so
            // that the offset compares two values of the same moment.
            const Quaternion inverse = glm::inverse(bodyTransform.GetRotation());
            collider._offsetPosition = inverse * (transform.GetPosition() - bodyTransform.GetPosition());
            collider._offsetRotation = inverse * transform.GetRotation();
            collider._lossyScale = transform.GetLossyScale();
        }
        // For a body at (5, 0, 0) turned 90 degrees about y, an offset of (0, 0, 1) turns into (1,
        // 0, 0) and the collider lands at (6, 0, 0).
        position = body->_position + body->_rotation * collider._offsetPosition;
        rotation = body->_rotation * collider._offsetRotation;
    } else {
        if (!transformMoved && !collider._shapeDirty) {
            return;
        }
        const Transform& transform = *collider._transform;
        position = transform.GetPosition();
        rotation = transform.GetRotation();
        collider._lossyScale = transform.GetLossyScale();
        if (!Finite(position) || !Finite(rotation)) {
            // Returns before the dirty flag is cleared, so a dirty collider is tried again at the
            // next placement.
            return; // keep the last good placement
        }
    }
    _shapes[size_t(collider._slot)] = collider.PlaceShape(position, rotation, collider._lossyScale);
    collider._shapeDirty = false;
}

void PhysicsWorld::PrepareColliders() {
    // Placed, then their flags and fat boxes for the broad phase, in one pass over the colliders.
    const float halfSpeculative = 0.5f * _def.speculativeDistance;
    _transformsToClear.clear();
    for (size_t slot = 0; slot < _colliders.size(); ++slot) {
        Collider* collider = _colliders[slot];
        ColliderInfo& info = _info[slot];
        if (collider == nullptr) {
            _boxes[slot] = NeverBox();
            _moving[slot] = 0;
            _boundSpheres[slot].w = -1.0f;
            continue;
        }
        PlaceCollider(*collider, ColliderMoved(*collider));
        info.id = collider->InstanceId();
        info.layer = collider->GetGameObject().GetLayer();
        info.friction = collider->_frictionRoot;
        info.flags = collider->_isTrigger ? TRIGGER : 0;
        info.body = 0;
        info.margin = 0.0f;
        if (const Rigidbody* attached = collider->_body) {
            // Shifted by one past the static world. A collider without a body keeps 0.
            info.body = attached->_slot + 1;
            info.flags |= HAS_BODY;
            const ContactSolver::Body& solverBody = _solverBodies[size_t(info.body)];
            if (solverBody.dynamic) {
                info.flags |= DYNAMIC;
            }
            info.margin = _bodySync.Margins()[size_t(info.body)];
        } else if (collider->_controller) {
            // A controller's collider moves but has no solver body, so it keeps body 0 and takes
            // this flag to be treated as moving and to set off triggers.
            info.flags |= HAS_BODY;
        }
        // Worked out once per step: components added while this step's events run hear this
        // pair from the next step on (as components enabled during a frame phase do).
        Rigidbody* body = collider->_body;
        const GameObject& object = collider->GetGameObject();
        // Events may be heard on the collider's own object or on its body's. The second is asked
        // only when it is a different object, since the first test has already covered a shared
        // one.
        if (collider->_receivers.HasReceivers(object) ||
            (body != nullptr && &body->GetGameObject() != &object &&
             body->_receivers.HasReceivers(body->GetGameObject()))) {
            _receivers[slot] = 1;
        } else {
            _receivers[slot] = 0;
        }
        _moving[slot] = (info.flags & HAS_BODY) != 0 ? 1 : 0;
        const WorldShape& shape = _shapes[slot];
        // Compared exactly: with axes equal to the world's, FindContacts can clamp a sphere's
        // centre against the box without rotating it. A box turned even slightly goes through the
        // general routine.
        if (shape.type == ShapeType::Box && shape.axes[0] == VECTOR3_RIGHT && shape.axes[1] == VECTOR3_UP &&
            shape.axes[2] == VECTOR3_FORWARD) {
            info.flags |= LEVEL_BOX;
        }
        if (shape.type == ShapeType::Sphere) {
            info.flags |= SPHERE;
            info.sphere = Vector4(shape.center, shape.radius);
            _boundSpheres[slot] = Vector4(shape.center, shape.radius + info.margin + halfSpeculative);
        } else {
            // A negative radius marks a slot that has no bounding sphere, only its box.
            _boundSpheres[slot].w = -1.0f;
        }
        _boxes[slot] = shape.Bounds().Expanded(info.margin + halfSpeculative);
        if (!BroadPhase::Binnable(_boxes[slot])) {
            // A body flung to infinity (or a NaN pose): out of the grid, touching nothing, until
            // its bounds are finite again. Said once per episode.
            if (!collider->_outOfGrid) {
                Log::Warning(
                    "Physics: collider '{}' has no finite bounds; it collides with nothing until it has",
                    collider->GetName());
                collider->_outOfGrid = true;
            }
            _boxes[slot] = NeverBox();
        } else {
            collider->_outOfGrid = false;
        }
    }
    ClearColliderTransforms();
}

void PhysicsWorld::FindContacts() {
    // The event records and the solver's contacts must change over to the new step together,
    // because the handle that Add returns below indexes the solver's previous impulses.
    _events.BeginStep();
    _solver.Begin(_solverBodies);
    _candidatePairs.clear();
    _broadPhase.Build(_boxes, _moving, _boundSpheres);
    _broadPhase.FindPairs(_candidatePairs);

    for (const BroadPhase::Pair& pair : _candidatePairs) {
        const ColliderInfo& a = _info[size_t(pair.a)];
        const ColliderInfo& b = _info[size_t(pair.b)];
        // Body 0 is excepted because it is shared by all colliders without a body, which are not
        // parts of one object: a controller and a static trigger both have it and must still pair.
        if (a.body == b.body && a.body != 0) {
            continue; // two colliders of one body
        }
        if (!_layers.Collide(a.layer, b.layer)) {
            continue;
        }
        const uint8_t either = a.flags | b.flags;
        if ((either & TRIGGER) != 0) {
            // Two triggers, or a trigger and a wall, report nothing while neither can move.
            // Whether a pair really overlaps is left to UpdateTouching, after the step.
            if ((either & HAS_BODY) != 0) {
                _events.Add(ContactEvents::KeyOf(a.id, b.id, true), pair.a, pair.b, true);
            }
            continue;
        }
        // With no dynamic side there is no velocity a contact could change, so kinematic against
        // static or kinematic makes none.
        if ((either & DYNAMIC) == 0) {
            continue;
        }
        const float reach = a.margin + b.margin + _def.speculativeDistance;
        Vector3 normal;
        float separation;
        if ((a.flags & b.flags & SPHERE) != 0) {
            // Most pairs of a crowd are two members: done here, the far ones without a root.
            const Vector3 delta = Vector3(b.sphere) - Vector3(a.sphere);
            const float radii = a.sphere.w + b.sphere.w;
            const float limit = radii + reach;
            const float distanceSq = glm::dot(delta, delta);
            // Compares squares to put off the root. Two radii of 0.5 and a reach of 0.1 give a
            // limit of 1.1, so centres 2 apart are dropped on 4 > 1.21.
            if (distanceSq > limit * limit) {
                continue;
            }
            const float distance = std::sqrt(distanceSq);
            // Coinciding centres give no direction and would divide by zero, so they are pushed
            // apart vertically.
            normal = distance > 1e-6f ? delta * (1.0f / distance) : VECTOR3_UP;
            separation = distance - radii;
        } else if (((a.flags & SPHERE) != 0 && (b.flags & LEVEL_BOX) != 0) ||
                   ((b.flags & SPHERE) != 0 && (a.flags & LEVEL_BOX) != 0)) {
            // A member on a road tile: the box's own bounds, no rotation to undo.
            const bool sphereFirst = (a.flags & SPHERE) != 0;
            const Vector4& sphere = sphereFirst ? a.sphere : b.sphere;
            const WorldShape& box = _shapes[size_t(sphereFirst ? pair.b : pair.a)];
            const Vector3 local = Vector3(sphere) - box.center;
            // The vector from the nearest point of the box to the centre. With half extents (1,
            // 0.5, 1) and a centre at (0, 1.2, 0) it is (0, 0.7, 0), so a radius of 0.5 leaves a
            // separation of 0.2.
            const Vector3 outside = local - glm::clamp(local, -box.halfExtents, box.halfExtents);
            const float distanceSq = glm::dot(outside, outside);
            if (distanceSq > 1e-12f) {
                const float limit = sphere.w + reach;
                if (distanceSq > limit * limit) {
                    continue;
                }
                const float distance = std::sqrt(distanceSq);
                // The vector points from box to sphere, while the normal must point from a to b,
                // so it is flipped when the sphere is a.
                normal = outside * (sphereFirst ? -1.0f / distance : 1.0f / distance);
                separation = distance - sphere.w;
            } else {
                // Centre inside the tile: the general routine finds the nearest face.
                const Narrowphase::Contact found =
                    Narrowphase::Collide(_shapes[size_t(pair.a)], _shapes[size_t(pair.b)]);
                normal = found.normal;
                separation = found.separation;
            }
        } else {
            const Narrowphase::Contact found =
                Narrowphase::Collide(_shapes[size_t(pair.a)], _shapes[size_t(pair.b)]);
            if (found.separation > reach) {
                continue;
            }
            normal = found.normal;
            separation = found.separation;
        }
        const int32_t previous = _events.Add(ContactEvents::KeyOf(a.id, b.id, false), pair.a, pair.b, false);
        ContactSolver::Contact contact;
        contact.bodyA = a.body;
        contact.bodyB = b.body;
        contact.normal = normal;
        contact.separation = separation;
        contact.friction = a.friction * b.friction; // square roots of the coefficients: the geometric mean
        // A pair that had a contact last step starts from its impulses, so the solver need not
        // build them up from zero; a new pair starts at zero.
        if (previous >= 0) {
            const Vector4 last = _solver.PreviousImpulses(previous);
            contact.normalImpulse = last.x;
            contact.frictionImpulse = Vector3(last.y, last.z, last.w);
        }
        // The last record is the one Add has just made, so no other pair may be added between the
        // two calls.
        _events.Pairs().back().contact = _solver.Add(contact);
    }
}

void PhysicsWorld::UpdateTouching() {
    // Colliders of bodies that moved take their end-of-step place (offsets are unchanged): most
    // only slide with their body, which needs nothing but the step's own arrays.
    for (size_t slot = 0; slot < _colliders.size(); ++slot) {
        const int32_t body = _info[slot].body;
        // Colliders without a body, controllers included, were not moved by the solver and keep
        // the shape placed before it.
        if (body == 0 || _colliders[slot] == nullptr) {
            continue;
        }
        if (_bodySync.Turned()[size_t(body)] == 0) {
            // With no turn the shape keeps its orientation, so the body's displacement is the
            // whole change.
            _shapes[slot].Translate(_solverBodies[size_t(body)].displacement);
            continue;
        }
        const Collider& collider = *_colliders[slot];
        const Rigidbody& turned = *collider._body;
        const Vector3 position = turned._position + turned._rotation * collider._offsetPosition;
        _shapes[slot] =
            collider.PlaceShape(position, turned._rotation * collider._offsetRotation, collider._lossyScale);
    }
    for (ContactEvents::Record& record : _events.Pairs()) {
        bool touching = false;
        if (record.contact >= 0) {
            // Solved contacts count as touching up to the contact offset, so a body resting a hair
            // above a surface does not flicker between enter and exit. Triggers need a real
            // overlap of the shapes just moved to their end places.
            touching = _solver.Separation(record.contact) <= _def.contactOffset;
        } else {
            touching =
                Narrowphase::Collide(_shapes[size_t(record.a)], _shapes[size_t(record.b)]).separation <= 0.0f;
        }
        // Changes only this bit; the other flags of the record are kept.
        record.flags = touching ? uint8_t(record.flags | ContactEvents::TOUCHING)
                                : uint8_t(record.flags & ~ContactEvents::TOUCHING);
    }
}

// Gathers what an event reports about a pair. A trigger pair has no contact, so it gets only the
// point and keeps the defaults for the rest. For a pair that has ended, the caller asks for the
// previous step, since handles belong to the step that made them.
ContactEvents::Detail PhysicsWorld::DetailOf(const ContactEvents::Record& record, bool previousStep) const {
    ContactEvents::Detail detail;
    if (record.contact >= 0) {
        const ContactSolver::Contact contact = _solver.Read(record.contact, previousStep);
        detail.normal = contact.normal;
        detail.separation = contact.separation;
        const std::vector<Vector3>& start = _bodySync.StartVelocities();
        if (size_t(contact.bodyA) < start.size() && size_t(contact.bodyB) < start.size()) {
            // Velocity of B as seen from A before the solver changed it, so an impact reports its
            // approach speed: A at rest and B falling at 5 gives (0, -5, 0).
            detail.relativeVelocity = start[size_t(contact.bodyB)] - start[size_t(contact.bodyA)];
        }
        // The solver keeps the impulse of its last sub-step, so it is scaled up to stand for the
        // step: 3 per sub-step over 2 sub-steps reports 6. This is an estimate when the sub-steps
        // differ.
        detail.impulse = (contact.normal * contact.normalImpulse + contact.frictionImpulse) *
                         static_cast<float>(_def.substepCount);
    }
    // The point between the surfaces as they are now (a removed collider keeps its last shape).
    if (size_t(record.a) < _shapes.size() && size_t(record.b) < _shapes.size()) {
        detail.point = Narrowphase::Collide(_shapes[size_t(record.a)], _shapes[size_t(record.b)]).point;
    }
    return detail;
}

int PhysicsWorld::OverlapSphere(const Vector3& center, float radius, std::vector<Collider*>& results,
                                uint32_t layerMask, QueryTriggerInteraction triggers) {
    return _queries.OverlapSphere(center, radius, results, layerMask, triggers);
}

bool PhysicsWorld::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                           float maxDistance, uint32_t layerMask, QueryTriggerInteraction triggers) {
    return _queries.Raycast(origin, direction, hit, maxDistance, layerMask, triggers);
}

} // namespace Engine
