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

PhysicsWorld* currentPhysicsWorld = nullptr;

constexpr int MAX_SUBSTEPS = 16;
// Rays and queries longer than this are clipped (keeps the candidate box finite).
constexpr float MAX_QUERY_DISTANCE = 1.0e7f;

// A box no query or pair can overlap: it marks removed slots until compaction.
Aabb NeverBox() {
    return {Vector3(FLT_MAX), Vector3(-FLT_MAX)};
}

bool Finite(const Vector3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

bool Finite(const Quaternion& q) {
    return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}

PhysicsWorldDef Sanitized(PhysicsWorldDef def) {
    const PhysicsWorldDef defaults;
    def.substepCount = std::clamp(def.substepCount, 1, MAX_SUBSTEPS);
    if (!Finite(def.gravity)) {
        def.gravity = defaults.gravity;
    }
    auto positive = [](float& value, float fallback) {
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
    : _def(Sanitized(def)), _events(_colliders, _receivers, *this) {
    assert(currentPhysicsWorld == nullptr && "only one PhysicsWorld at a time");
    currentPhysicsWorld = this;
    _broadPhase.SetCellSizes(_def.gridCellSize, _def.coarseCellSize);
    constexpr size_t EXPECTED = 1024;
    _bodies.reserve(EXPECTED);
    _colliders.reserve(EXPECTED);
    _shapes.reserve(EXPECTED);
    _info.reserve(EXPECTED);
    _boxes.reserve(EXPECTED);
    _moving.reserve(EXPECTED);
    _boundSpheres.reserve(EXPECTED);
    _receivers.reserve(EXPECTED);
    _solverBodies.reserve(EXPECTED + 1);
    _candidatePairs.reserve(EXPECTED * 8);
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
        if (record.contact >= 0 && (record.flags & ContactEvents::TOUCHING) != 0) {
            ++count;
        }
    }
    return count;
}

// --- Registration ------------------------------------------------------------------------------

Rigidbody* PhysicsWorld::FindBodyFor(const Collider& collider) const {
    if (collider._controller) {
        return nullptr;
    }
    for (const Transform* node = &collider.GetTransform(); node != nullptr; node = node->GetParent()) {
        Rigidbody* body = node->GetGameObject().GetComponent<Rigidbody>();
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
    _bodies[size_t(slot)] = nullptr;
    body._slot = -1;
    body._world = nullptr;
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

void PhysicsWorld::UnregisterCollider(Collider& collider, bool sendExits) {
    const int32_t slot = collider._slot;
    if (slot < 0) {
        return;
    }
    _colliders[size_t(slot)] = nullptr;
    _boxes[size_t(slot)] = NeverBox();
    collider._slot = -1;
    _needsCompaction = true;
    _queryGridValid = false;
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
    _queryGridValid = false;
}

WorldShape PhysicsWorld::ShapeOf(const Collider& collider) const {
    return _shapes[size_t(collider._slot)];
}

// --- The step ----------------------------------------------------------------------------------

void PhysicsWorld::Step(float dt) {
    if (!(dt > 0.0f) || !std::isfinite(dt)) {
        if (!_badStepLogged) {
            Log::Error("Physics: step length {} must be finite and > 0; step skipped", dt);
            _badStepLogged = true;
        }
        return;
    }
    if (_stepping || _events.IsDispatching()) {
        Log::Error("Physics: Step called from inside a physics step or contact callback; ignored");
        return;
    }
    _stepping = true;
    Compact();
    PrepareBodies(dt);
    PrepareColliders();
    FindContacts();
    ContactSolver::Settings settings;
    settings.dt = dt;
    settings.substeps = _def.substepCount;
    settings.contactHertz = _def.contactHertz;
    settings.dampingRatio = _def.contactDampingRatio;
    settings.maxPushoutSpeed = _def.maxPushoutSpeed;
    _solver.Solve(settings, _solverBodies);
    FinishBodies(dt);
    UpdateTouching();
    _queryGridValid = false;
    _stepping = false;
    _events.Dispatch();
}

void PhysicsWorld::SyncTransforms() {
    if (_stepping || _events.IsDispatching()) {
        return;
    }
    _parentCache = {};
    for (Rigidbody* body : _bodies) {
        if (body != nullptr) {
            SyncBodyPose(*body);
            body->_transform->SetHasChanged(false);
        }
    }
    PlaceColliders();
    _queryGridValid = false;
}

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
    _events.Remap(_remap);
    _needsCompaction = false;
    _queryGridValid = false;
}

void PhysicsWorld::SyncBodyPose(Rigidbody& body) {
    // A moved body takes its world pose from its parent's cached frame: siblings (a crowd's
    // members) share the parent, and their own world caches need not be built only to be written
    // again after the step.
    const Transform& transform = *body._transform;
    body._poseChanged = transform.HasChanged();
    if (!body._poseChanged) {
        return;
    }
    const Transform* parent = transform.GetParent();
    Vector3 position = transform.GetLocalPosition();
    Quaternion rotation = transform.GetLocalRotation();
    Vector3 scale = transform.GetLocalScale();
    if (parent != nullptr) {
        if (parent != _parentCache.parent) {
            _parentCache.parent = parent;
            _parentCache.frame = parent->GetLocalToWorldMatrix();
            _parentCache.rotation = parent->GetRotation();
            _parentCache.scale = parent->GetLossyScale();
        }
        position = Vector3(_parentCache.frame * Vector4(position, 1.0f));
        rotation = glm::normalize(_parentCache.rotation * rotation);
        scale *= _parentCache.scale; // as Transform::GetLossyScale
    }
    body._lossyScale = scale;
    if (!Finite(position) || !Finite(rotation)) {
        if (!body._nonFiniteTransformLogged) {
            Log::Error("Rigidbody '{}': refusing a non-finite transform pose; keeping the body's",
                       body.GetName());
            body._nonFiniteTransformLogged = true;
        }
        return;
    }
    body._nonFiniteTransformLogged = false;
    body._position = position;
    body._rotation = rotation;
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
    for (Transform* transform : _transformsToClear) {
        transform->SetHasChanged(false);
    }
    _transformsToClear.clear();
}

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
            shape.radius = static_cast<const SphereCollider&>(collider).GetRadius() *
                           std::max(magnitude.x, std::max(magnitude.y, magnitude.z));
        }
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
            const Quaternion inverse = glm::inverse(bodyTransform.GetRotation());
            collider._offsetPosition = inverse * (transform.GetPosition() - bodyTransform.GetPosition());
            collider._offsetRotation = inverse * transform.GetRotation();
            collider._lossyScale = transform.GetLossyScale();
        }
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
            return; // keep the last good placement
        }
    }
    _shapes[size_t(collider._slot)] = collider.PlaceShape(position, rotation, collider._lossyScale);
    collider._shapeDirty = false;
}

void PhysicsWorld::PrepareBodies(float dt) {
    _parentCache = {};
    _solverBodies.resize(_bodies.size() + 1);
    _solverBodies[0] = ContactSolver::Body{};
    const float substeps = static_cast<float>(_def.substepCount);
    // Most bodies share a drag: remember the last factor rather than calling pow for each.
    float lastDrag = -1.0f;
    float lastDamping = 1.0f;
    for (size_t i = 0; i < _bodies.size(); ++i) {
        Rigidbody& body = *_bodies[i];
        SyncBodyPose(body);
        body._transform->SetHasChanged(false);
        ContactSolver::Body& solverBody = _solverBodies[i + 1];
        solverBody = ContactSolver::Body{};
        if (body._def.isKinematic) {
            if (body._hasMoveTarget) {
                solverBody.velocity = (body._moveTarget - body._position) / dt;
            }
            continue;
        }
        const Vector3 mask = body.LinearMask();
        solverBody.dynamic = true;
        solverBody.inverseMass = mask * body._inverseMass;
        solverBody.velocity = (body._velocity + body._pendingVelocityChange) * mask;
        const Vector3 gravity = body._def.useGravity ? _def.gravity : Vector3(0.0f);
        solverBody.acceleration = (gravity + body._pendingAcceleration) * mask;
        if (body._def.drag != lastDrag) {
            lastDrag = body._def.drag;
            lastDamping = std::pow(1.0f / (1.0f + lastDrag * dt), 1.0f / substeps);
        }
        solverBody.damping = lastDamping;
        body._pendingAcceleration = body._pendingVelocityChange = Vector3(0.0f);
    }
    // Start velocities (for events) and how far each body may travel this step (its colliders'
    // speculative margin).
    _startVelocities.resize(_solverBodies.size());
    _bodyMargins.resize(_solverBodies.size());
    for (size_t i = 0; i < _solverBodies.size(); ++i) {
        const ContactSolver::Body& solverBody = _solverBodies[i];
        _startVelocities[i] = solverBody.velocity;
        _bodyMargins[i] = (glm::length(solverBody.velocity) + glm::length(solverBody.acceleration) * dt) * dt;
    }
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
            info.body = attached->_slot + 1;
            info.flags |= HAS_BODY;
            const ContactSolver::Body& solverBody = _solverBodies[size_t(info.body)];
            if (solverBody.dynamic) {
                info.flags |= DYNAMIC;
            }
            info.margin = _bodyMargins[size_t(info.body)];
        } else if (collider->_controller) {
            info.flags |= HAS_BODY;
        }
        // Worked out once per step: components added while this step's events run hear this
        // pair from the next step on (as components enabled during a frame phase do).
        Rigidbody* body = collider->_body;
        const GameObject& object = collider->GetGameObject();
        if (collider->_receivers.HasReceivers(object) ||
            (body != nullptr && &body->GetGameObject() != &object &&
             body->_receivers.HasReceivers(body->GetGameObject()))) {
            _receivers[slot] = 1;
        } else {
            _receivers[slot] = 0;
        }
        _moving[slot] = (info.flags & HAS_BODY) != 0 ? 1 : 0;
        const WorldShape& shape = _shapes[slot];
        if (shape.type == ShapeType::Box && shape.axes[0] == VECTOR3_RIGHT && shape.axes[1] == VECTOR3_UP &&
            shape.axes[2] == VECTOR3_FORWARD) {
            info.flags |= LEVEL_BOX;
        }
        if (shape.type == ShapeType::Sphere) {
            info.flags |= SPHERE;
            info.sphere = Vector4(shape.center, shape.radius);
            _boundSpheres[slot] = Vector4(shape.center, shape.radius + info.margin + halfSpeculative);
        } else {
            _boundSpheres[slot].w = -1.0f;
        }
        _boxes[slot] = shape.Bounds().Expanded(info.margin + halfSpeculative);
    }
    ClearColliderTransforms();
}

void PhysicsWorld::FindContacts() {
    _events.BeginStep();
    _solver.Begin(_solverBodies);
    _candidatePairs.clear();
    _broadPhase.Build(_boxes, _moving, _boundSpheres);
    _broadPhase.FindPairs(_candidatePairs);

    for (const BroadPhase::Pair& pair : _candidatePairs) {
        const ColliderInfo& a = _info[size_t(pair.a)];
        const ColliderInfo& b = _info[size_t(pair.b)];
        if (a.body == b.body && a.body != 0) {
            continue; // two colliders of one body
        }
        if (!_layers.Collide(a.layer, b.layer)) {
            continue;
        }
        const uint8_t either = a.flags | b.flags;
        if ((either & TRIGGER) != 0) {
            if ((either & HAS_BODY) != 0) {
                _events.Add(ContactEvents::KeyOf(a.id, b.id, true), pair.a, pair.b, true);
            }
            continue;
        }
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
            if (distanceSq > limit * limit) {
                continue;
            }
            const float distance = std::sqrt(distanceSq);
            normal = distance > 1e-6f ? delta * (1.0f / distance) : VECTOR3_UP;
            separation = distance - radii;
        } else if (((a.flags & SPHERE) != 0 && (b.flags & LEVEL_BOX) != 0) ||
                   ((b.flags & SPHERE) != 0 && (a.flags & LEVEL_BOX) != 0)) {
            // A member on a road tile: the box's own bounds, no rotation to undo.
            const bool sphereFirst = (a.flags & SPHERE) != 0;
            const Vector4& sphere = sphereFirst ? a.sphere : b.sphere;
            const WorldShape& box = _shapes[size_t(sphereFirst ? pair.b : pair.a)];
            const Vector3 local = Vector3(sphere) - box.center;
            const Vector3 outside = local - glm::clamp(local, -box.halfExtents, box.halfExtents);
            const float distanceSq = glm::dot(outside, outside);
            if (distanceSq > 1e-12f) {
                const float limit = sphere.w + reach;
                if (distanceSq > limit * limit) {
                    continue;
                }
                const float distance = std::sqrt(distanceSq);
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
        if (previous >= 0) {
            const Vector4 last = _solver.PreviousImpulses(previous);
            contact.normalImpulse = last.x;
            contact.frictionImpulse = Vector3(last.y, last.z, last.w);
        }
        _events.Pairs().back().contact = _solver.Add(contact);
    }
}

void PhysicsWorld::FinishBodies(float dt) {
    _bodyTurned.assign(_solverBodies.size(), 0);
    // Write-back under a parent needs the parent's inverse; siblings share it.
    const Transform* cachedParent = nullptr;
    Matrix4x4 parentWorldToLocal(1.0f);
    Quaternion parentInverseRotation = QUATERNION_IDENTITY;

    for (size_t i = 0; i < _bodies.size(); ++i) {
        Rigidbody& body = *_bodies[i];
        const ContactSolver::Body& solverBody = _solverBodies[i + 1];
        bool moved = false;
        bool turned = false;
        if (body._def.isKinematic) {
            if (body._hasMoveTarget) {
                body._position = body._moveTarget;
                body._velocity = solverBody.velocity;
                body._hasMoveTarget = false;
                moved = true;
            } else {
                body._velocity = Vector3(0.0f);
            }
            body._angularVelocity = Vector3(0.0f);
            if (body._hasRotationTarget) {
                body._rotation = body._rotationTarget;
                body._hasRotationTarget = false;
                turned = true;
            }
        } else {
            const Vector3& displacement = solverBody.displacement;
            moved = displacement.x != 0.0f || displacement.y != 0.0f || displacement.z != 0.0f;
            body._position += displacement;
            body._velocity = solverBody.velocity;
            Vector3 spin = body._angularVelocity + body._pendingAngularAcceleration * dt +
                           body._pendingAngularVelocityChange;
            body._angularVelocity = spin;
            // A member with its rotation frozen does not turn: no work for it here.
            if (spin.x != 0.0f || spin.y != 0.0f || spin.z != 0.0f) {
                spin *= body.AngularMask();
                spin /= 1.0f + body._def.angularDrag * dt;
                const float speed = glm::length(spin);
                if (speed > body._def.maxAngularVelocity) {
                    spin *= body._def.maxAngularVelocity / speed;
                }
                body._angularVelocity = spin;
                if (speed > 0.0f) {
                    const Quaternion delta(0.0f, spin.x, spin.y, spin.z);
                    body._rotation = glm::normalize(body._rotation + (delta * body._rotation) * (0.5f * dt));
                    turned = true;
                }
            }
        }
        body._pendingAngularAcceleration = body._pendingAngularVelocityChange = Vector3(0.0f);
        _bodyTurned[i + 1] = turned ? 1 : 0;
        if (!moved && !turned && !body._nonFiniteTransformLogged) {
            continue;
        }
        body._nonFiniteTransformLogged = false;

        Transform& transform = *body._transform;
        const Transform* parent = transform.GetParent();
        Vector3 localPosition = body._position;
        Quaternion localRotation = body._rotation;
        if (parent != nullptr) {
            if (parent != cachedParent) {
                cachedParent = parent;
                parentWorldToLocal = parent->GetWorldToLocalMatrix();
                parentInverseRotation = glm::inverse(parent->GetRotation());
            }
            localPosition = Vector3(parentWorldToLocal * Vector4(body._position, 1.0f));
            localRotation = parentInverseRotation * body._rotation;
        }
        if (turned) {
            transform.SetLocalPositionAndRotation(localPosition, localRotation);
        } else {
            transform.SetLocalPosition(localPosition);
        }
        transform.SetHasChanged(false);
        if (&transform == cachedParent) {
            cachedParent = nullptr; // a body that is another body's parent just moved
        }
    }
}

void PhysicsWorld::UpdateTouching() {
    // Colliders of bodies that moved take their end-of-step place (offsets are unchanged): most
    // only slide with their body, which needs nothing but the step's own arrays.
    for (size_t slot = 0; slot < _colliders.size(); ++slot) {
        const int32_t body = _info[slot].body;
        if (body == 0 || _colliders[slot] == nullptr) {
            continue;
        }
        if (_bodyTurned[size_t(body)] == 0) {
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
            touching = _solver.Separation(record.contact) <= _def.contactOffset;
        } else {
            touching =
                Narrowphase::Collide(_shapes[size_t(record.a)], _shapes[size_t(record.b)]).separation <= 0.0f;
        }
        record.flags = touching ? uint8_t(record.flags | ContactEvents::TOUCHING)
                                : uint8_t(record.flags & ~ContactEvents::TOUCHING);
    }
}

ContactEvents::Detail PhysicsWorld::DetailOf(const ContactEvents::Record& record, bool previousStep) const {
    ContactEvents::Detail detail;
    if (record.contact >= 0) {
        const ContactSolver::Contact contact = _solver.Read(record.contact, previousStep);
        detail.normal = contact.normal;
        detail.separation = contact.separation;
        if (size_t(contact.bodyA) < _startVelocities.size() &&
            size_t(contact.bodyB) < _startVelocities.size()) {
            detail.relativeVelocity =
                _startVelocities[size_t(contact.bodyB)] - _startVelocities[size_t(contact.bodyA)];
        }
        detail.impulse = (contact.normal * contact.normalImpulse + contact.frictionImpulse) *
                         static_cast<float>(_def.substepCount);
    }
    // The point between the surfaces as they are now (a removed collider keeps its last shape).
    if (size_t(record.a) < _shapes.size() && size_t(record.b) < _shapes.size()) {
        detail.point = Narrowphase::Collide(_shapes[size_t(record.a)], _shapes[size_t(record.b)]).point;
    }
    return detail;
}

// --- Queries -----------------------------------------------------------------------------------

void PhysicsWorld::EnsureQueryGrid() {
    if (_queryGridValid) {
        return;
    }
    for (size_t slot = 0; slot < _colliders.size(); ++slot) {
        _boxes[slot] = _colliders[slot] != nullptr ? _shapes[slot].Bounds() : NeverBox();
    }
    _broadPhase.Build(_boxes);
    _queryGridValid = true;
}

void PhysicsWorld::QueryCandidates(const Aabb& box, uint32_t layerMask, QueryTriggerInteraction triggers) {
    EnsureQueryGrid();
    _queryScratch.clear();
    _broadPhase.Query(box, _queryScratch);
    size_t write = 0;
    for (const int32_t slot : _queryScratch) {
        const Collider* collider = _colliders[size_t(slot)];
        if (collider == nullptr) {
            continue;
        }
        if ((layerMask >> (collider->GetGameObject().GetLayer() & 31) & 1u) == 0) {
            continue;
        }
        if (collider->_isTrigger && triggers == QueryTriggerInteraction::Ignore) {
            continue;
        }
        _queryScratch[write++] = slot;
    }
    _queryScratch.resize(write);
}

int PhysicsWorld::OverlapSphere(const Vector3& center, float radius, std::vector<Collider*>& results,
                                uint32_t layerMask, QueryTriggerInteraction triggers) {
    if (!Finite(center) || !(radius >= 0.0f) || !std::isfinite(radius)) {
        Log::Error("Physics: OverlapSphere needs a finite centre and radius >= 0");
        return 0;
    }
    WorldShape probe;
    probe.type = ShapeType::Sphere;
    probe.center = center;
    probe.radius = radius;
    QueryCandidates(probe.Bounds(), layerMask, triggers);
    const size_t first = results.size();
    for (const int32_t slot : _queryScratch) {
        if (Narrowphase::Collide(probe, _shapes[size_t(slot)]).separation <= 0.0f) {
            results.push_back(_colliders[size_t(slot)]);
        }
    }
    std::sort(results.begin() + static_cast<std::ptrdiff_t>(first), results.end(),
              [](const Collider* a, const Collider* b) { return a->InstanceId() < b->InstanceId(); });
    return static_cast<int>(results.size() - first);
}

bool PhysicsWorld::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                           float maxDistance, uint32_t layerMask, QueryTriggerInteraction triggers) {
    const float length = glm::length(direction);
    if (!Finite(origin) || !Finite(direction) || !(length > 0.0f) || std::isnan(maxDistance)) {
        Log::Error("Physics: Raycast needs a finite origin and a non-zero finite direction");
        return false;
    }
    if (maxDistance < 0.0f) {
        return false;
    }
    const Vector3 unit = direction / length;
    const float reach = std::min(maxDistance, MAX_QUERY_DISTANCE);
    const Vector3 end = origin + unit * reach;
    QueryCandidates({glm::min(origin, end), glm::max(origin, end)}, layerMask, triggers);
    bool found = false;
    float best = reach;
    uint32_t bestId = 0;
    for (const int32_t slot : _queryScratch) {
        float distance = 0.0f;
        Vector3 normal(0.0f);
        if (!Narrowphase::Raycast(_shapes[size_t(slot)], origin, unit, reach, distance, normal)) {
            continue;
        }
        Collider* collider = _colliders[size_t(slot)];
        const uint32_t id = collider->InstanceId();
        if (!found || distance < best || (distance == best && id < bestId)) {
            found = true;
            best = distance;
            bestId = id;
            hit.point = origin + unit * distance;
            hit.normal = normal;
            hit.distance = distance;
            hit.collider = Ref<Collider>(collider);
        }
    }
    return found;
}

} // namespace Engine
