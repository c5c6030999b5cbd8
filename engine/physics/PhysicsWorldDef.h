#pragma once
// PhysicsWorldDef: the settings of a PhysicsWorld with their defaults, tuned for crowds of figures
// of radius 0.2–0.25 at 0.02 s steps.
#include "engine/core/MathTypes.h"

namespace Engine {

struct PhysicsWorldDef {
    /// Units/s².
    Vector3 gravity{0.0f, -9.81f, 0.0f};
    /// Sub-steps per step (1..16). More are stiffer and slower; two keep a dense crowd's overlaps
    /// below 0.005 on average at 0.02 s steps.
    int substepCount = 2;
    /// Stiffness of the push-out between two overlapping moving bodies (Hz); contacts with static
    /// and kinematic colliders use twice it. Capped at a quarter of the sub-step rate.
    float contactHertz = 30.0f;
    /// Damping ratio of that push-out; well above 1 so that piles settle without bouncing.
    float contactDampingRatio = 10.0f;
    /// Fastest push-out of overlapping bodies (units/s), so a deep overlap resolves gently.
    float maxPushoutSpeed = 3.0f;
    /// Gap below which a pair becomes a contact before the bodies touch (units), on top of the
    /// distance the bodies travel in the step.
    float speculativeDistance = 0.02f;
    /// A solid pair within this gap at the end of a step counts as touching (units).
    float contactOffset = 0.01f;
    /// Edge of the fine broad-phase cell: about twice a member's radius plus its speculative
    /// margin. Larger colliders and fast bodies use the coarse cells.
    float gridCellSize = 0.8f;
    float coarseCellSize = 8.0f;
    /// Threads for the step; see PhysicsWorld::SetWorkerCount.
    int workerCount = 1;
};

} // namespace Engine
