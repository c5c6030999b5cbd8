/*
 * Carries rigid bodies from their transforms into the contact solver and back around one physics
 * step. Prepare pulls changed transform poses into the bodies and fills the solver array; once the
 * solver has worked on that array, Finish advances the bodies and writes their poses back. Both
 * calls need the same body list in the same order, since bodies and solver entries are matched by
 * index alone. The transform's changed flag settles whose pose counts: raised, the transform's
 * pose is taken in; cleared, the body keeps its own.
 */
#include "engine/physics/BodySync.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"

#include <cmath>

namespace Engine {
namespace {

bool Finite(const Vector3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

bool Finite(const Quaternion& q) {
    return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}

} // namespace

// Leaves the changed flag as it found it; both callers clear it right afterwards, even when the
// pose was refused. An unchanged transform returns early and leaves the body's pose and scale as
// they were.
void BodySync::SyncPose(Rigidbody& body) {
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
        // One parent is remembered, so the saving comes when siblings stand next to each other in
        // the list. Comparing pointers cannot show that the parent itself has moved, which is why
        // each pass over the bodies starts with an empty cache.
        if (parent != _parent.parent) {
            _parent.parent = parent;
            _parent.frame = parent->GetLocalToWorldMatrix();
            _parent.rotation = parent->GetRotation();
            _parent.scale = parent->GetLossyScale();
        }
        position = Vector3(_parent.frame * Vector4(position, 1.0f));
        rotation = glm::normalize(_parent.rotation * rotation);
        scale *= _parent.scale; // as Transform::GetLossyScale
    }
    body._lossyScale = scale;
    // Position and rotation are accepted together or not at all, so one NaN component keeps the
    // whole old pose. The flag holds the log to one line until a finite pose is taken or Finish
    // clears it.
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

// Null entries are skipped here, whereas Prepare and Finish dereference each entry and need a list
// without nulls.
void BodySync::SyncPoses(const std::vector<Rigidbody*>& bodies) {
    _parent = {};
    for (Rigidbody* body : bodies) {
        if (body != nullptr) {
            SyncPose(*body);
            body->_transform->SetHasChanged(false);
        }
    }
}

void BodySync::Prepare(const std::vector<Rigidbody*>& bodies, const Vector3& gravity, int substeps, float dt,
                       std::vector<ContactSolver::Body>& solverBodies) {
    _parent = {};
    solverBodies.resize(bodies.size() + 1);
    solverBodies[0] = ContactSolver::Body{};
    const float substepCount = static_cast<float>(substeps);
    // Most bodies share a drag: remember the last factor rather than calling pow for each.
    float lastDrag = -1.0f;
    float lastDamping = 1.0f;
    for (size_t i = 0; i < bodies.size(); ++i) {
        Rigidbody& body = *bodies[i];
        SyncPose(body);
        body._transform->SetHasChanged(false);
        ContactSolver::Body& solverBody = solverBodies[i + 1];
        solverBody = ContactSolver::Body{};
        // A kinematic body stays non-dynamic for the solver and carries just the velocity that
        // covers the way to its target in one step: from x = 1 to x = 1.5 with dt = 0.02 that is
        // 25. This needs a non-zero dt.
        if (body._def.isKinematic) {
            if (body._hasMoveTarget) {
                solverBody.velocity = (body._moveTarget - body._position) / dt;
            }
            continue;
        }
        const Vector3 mask = body.LinearMask();
        solverBody.dynamic = true;
        // The mask scales inverse mass, velocity and acceleration alike, so an axis where it is 0
        // enters the solver with none of the three.
        solverBody.inverseMass = mask * body._inverseMass;
        solverBody.velocity = (body._velocity + body._pendingVelocityChange) * mask;
        const Vector3 pull = body._def.useGravity ? gravity : Vector3(0.0f);
        solverBody.acceleration = (pull + body._pendingAcceleration) * mask;
        if (body._def.drag != lastDrag) {
            lastDrag = body._def.drag;
            // The root spreads one step's drag over the sub-steps. With drag 1, dt 0.02 and 4
            // sub-steps the step factor is 1 / 1.02 = 0.9804 and its fourth root 0.9951, which
            // multiplied in four times gives 0.9804 again.
            lastDamping = std::pow(1.0f / (1.0f + lastDrag * dt), 1.0f / substepCount);
        }
        solverBody.damping = lastDamping;
        // The linear inputs are used up here, so they act for one step; the angular ones wait for
        // Finish, which applies and clears them.
        body._pendingAcceleration = body._pendingVelocityChange = Vector3(0.0f);
    }
    // Start velocities (for events) and how far each body may travel this step (its colliders'
    // speculative margin).
    _startVelocities.resize(solverBodies.size());
    _margins.resize(solverBodies.size());
    for (size_t i = 0; i < solverBodies.size(); ++i) {
        const ContactSolver::Body& solverBody = solverBodies[i];
        _startVelocities[i] = solverBody.velocity;
        // Speed plus the speed gained in the step, times dt: at 5 with acceleration 10 and dt 0.02
        // this is (5 + 0.2) * 0.02 = 0.104.
        _margins[i] = (glm::length(solverBody.velocity) + glm::length(solverBody.acceleration) * dt) * dt;
    }
}

void BodySync::Finish(const std::vector<Rigidbody*>& bodies,
                      const std::vector<ContactSolver::Body>& solverBodies, float dt) {
    _turned.assign(solverBodies.size(), 0);
    // Write-back under a parent needs the parent's inverse; siblings share it.
    const Transform* cachedParent = nullptr;
    Matrix4x4 parentWorldToLocal(1.0f);
    Quaternion parentInverseRotation = QUATERNION_IDENTITY;

    for (size_t i = 0; i < bodies.size(); ++i) {
        Rigidbody& body = *bodies[i];
        const ContactSolver::Body& solverBody = solverBodies[i + 1];
        bool moved = false;
        bool turned = false;
        if (body._def.isKinematic) {
            if (body._hasMoveTarget) {
                // Lands exactly on the target instead of adding velocity * dt, so no rounding
                // error builds up.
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
                // The mask comes first so that frozen axes do not count towards the speed that the
                // cap compares. A speed of 10 under a cap of 7 scales the spin by 0.7.
                spin *= body.AngularMask();
                spin /= 1.0f + body._def.angularDrag * dt;
                const float speed = glm::length(spin);
                if (speed > body._def.maxAngularVelocity) {
                    spin *= body._def.maxAngularVelocity / speed;
                }
                body._angularVelocity = spin;
                if (speed > 0.0f) {
                    // First-order step q + 0.5 * dt * (0, spin) * q, with the spin on the left
                    // because it is in world axes. A spin of 2 about y for 0.02 s adds 0.02 to the
                    // y part of an identity rotation, a turn of about 0.04 radians. Normalizing
                    // removes the length this adds.
                    const Quaternion delta(0.0f, spin.x, spin.y, spin.z);
                    body._rotation = glm::normalize(body._rotation + (delta * body._rotation) * (0.5f * dt));
                    turned = true;
                }
            }
        }
        body._pendingAngularAcceleration = body._pendingAngularVelocityChange = Vector3(0.0f);
        _turned[i + 1] = turned ? 1 : 0;
        // A body at rest with no refused pose stops here, which spares it the parent lookup and
        // the transform write.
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
        // Without this, the next SyncPose could take the pose just written for a move from outside
        // and read it back through the parent, with rounding.
        transform.SetHasChanged(false);
        if (&transform == cachedParent) {
            cachedParent = nullptr; // a body that is another body's parent just moved
        }
    }
}

} // namespace Engine
