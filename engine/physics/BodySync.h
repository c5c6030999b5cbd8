#pragma once
// BodySync: bodies between their transforms and the solver, on either side of a step.
//
// Before the solver, each body whose transform (or an ancestor's) changed takes that world pose,
// keeping its velocity, and becomes a solver body with its velocity, forces, gravity and damping
// (v ← v / (1 + drag · dt) over the step, split evenly over the sub-steps). After the solver, each
// body takes its new position and velocity, turns by its angular velocity (angular drag, the cap,
// frozen axes) and writes its pose back into its transform as local values under the parent.
// Siblings under one parent (a crowd's members) share the parent's frame and its inverse.
//
// Body i of the list is solver body i + 1 (0 is the static world). Owned by the PhysicsWorld;
// storage reused; main thread only.
#include "engine/core/MathTypes.h"
#include "engine/physics/ContactSolver.h"

#include <cstdint>
#include <vector>

namespace Engine {

class Rigidbody;
class Transform;

class BodySync {
public:
    /// Poses from the transforms and solver bodies for one step of `dt` in `substeps` sub-steps.
    void Prepare(const std::vector<Rigidbody*>& bodies, const Vector3& gravity, int substeps, float dt,
                 std::vector<ContactSolver::Body>& solverBodies);
    /// Poses from the transforms only (no step), for queries.
    void SyncPoses(const std::vector<Rigidbody*>& bodies);
    /// Integration after the solver and the write-back into the transforms.
    void Finish(const std::vector<Rigidbody*>& bodies, const std::vector<ContactSolver::Body>& solverBodies,
                float dt);

    // Per solver body, for the step that Prepare began.
    /// Velocities before the solver ran (collision events report them).
    const std::vector<Vector3>& StartVelocities() const { return _startVelocities; }
    /// How far the body may travel in the step: its colliders' speculative margin.
    const std::vector<float>& Margins() const { return _margins; }
    /// Non-zero when Finish turned the body.
    const std::vector<uint8_t>& Turned() const { return _turned; }

private:
    /// Moves the body to its transform's world pose if that changed (sets its _poseChanged).
    void SyncPose(Rigidbody& body);

    struct ParentCache {
        const Transform* parent = nullptr;
        Matrix4x4 frame{1.0f};
        Quaternion rotation{1.0f, 0.0f, 0.0f, 0.0f};
        Vector3 scale{1.0f};
    } _parent; // the last parent whose frame SyncPose used

    std::vector<Vector3> _startVelocities;
    std::vector<float> _margins;
    std::vector<uint8_t> _turned;
};

} // namespace Engine
