#pragma once
// ContactSolver: velocities and positions of the bodies of one step under their contacts.
//
// A soft-step solver (sub-stepped sequential impulses with soft contacts, relaxation and warm
// starting), linear motion only: each contact is a point constraint along its normal with Coulomb
// friction in the tangent plane, no restitution. Per sub-step: integrate velocities (gravity,
// forces, damping), warm start (the first sub-step from the impulses the contacts kept from the
// last step; later ones give each body again what its contacts gave it in the sub-step before,
// which is the same without a pass over the contacts), solve normals and friction with a soft
// push-out bias, integrate
// positions, relax the normals without bias (taking back the push-out speed; friction was settled
// in the biased pass). Contacts still apart act as speculative contacts: a body may close the gap
// in one step but not pass through, which is what stops fast bodies tunnelling through thin tiles.
// Separations are tracked from the bodies' displacements, so shapes are not re-collided per
// sub-step. Contacts are coloured greedily in the order they are added so that no two contacts
// of a colour share a moving body; each colour is solved four contacts at a time in SIMD lanes
// (the compiler's vector extension: SSE or NEON), colours one after the other (Gauss–Seidel
// between colours; within a colour the contacts are independent, so lanes and batches may go in
// any order, and threads could split a colour). Results depend only on the inputs.
//
// Body 0 of every call is the static world: zero inverse mass, zero velocity. Owned by the
// PhysicsWorld; scratch storage is reused, so a warm solver allocates nothing.
#include "engine/core/MathTypes.h"

#include <cstdint>
#include <vector>

namespace Engine {

class ContactSolver {
public:
    struct Body {
        Vector3 velocity{0.0f};
        /// Per world axis; 0 on frozen axes and for static and kinematic bodies.
        Vector3 inverseMass{0.0f};
        /// Displacement since the start of the step (written by the solver).
        Vector3 displacement{0.0f};
        /// Gravity and forces per unit mass, already zero on frozen axes (dynamic bodies only).
        Vector3 acceleration{0.0f};
        /// Velocity factor per sub-step from the drag; 1 for kinematic bodies.
        float damping = 1.0f;
        /// Only dynamic bodies integrate velocities; kinematic ones keep theirs.
        bool dynamic = false;
    };

    struct Contact {
        int32_t bodyA = 0;
        int32_t bodyB = 0;
        /// From A toward B.
        Vector3 normal{0.0f, 1.0f, 0.0f};
        /// Separation at the start of the step (read back after Solve: at its end).
        float separation = 0.0f;
        float friction = 0.0f;
        /// Accumulated impulses of the last sub-step, warm-starting the next one.
        float normalImpulse = 0.0f;
        Vector3 frictionImpulse{0.0f};
    };

    struct Settings {
        float dt = 0.02f;
        int substeps = 2;
        /// Stiffness of the soft push-out between two moving bodies; static contacts use twice it.
        float contactHertz = 30.0f;
        float dampingRatio = 10.0f;
        /// Cap on the push-out speed of overlapping bodies (units/s).
        float maxPushoutSpeed = 3.0f;
    };

    // Four contacts of one colour, lane by lane, and per-axis inverse masses of a batch with a
    // frozen axis (defined in the source).
    struct Batch;
    struct AxisMasses;
    static constexpr int LANES = 4;
    static constexpr int COLOURS = 64;

    ContactSolver();
    ~ContactSolver();
    ContactSolver(const ContactSolver&) = delete;
    ContactSolver& operator=(const ContactSolver&) = delete;

    /// Starts a step over `bodies` (kept until Solve returns). This step's contacts become the
    /// previous step's, still readable with Read(…, true).
    void Begin(const std::vector<Body>& bodies);
    /// Adds a contact of the step and returns its handle. Contacts are coloured greedily in the
    /// order they are added.
    int32_t Add(const Contact& contact);
    /// Solved contacts of the step.
    int32_t ContactCount() const { return _count; }
    /// Runs the step: velocities and displacements of `bodies` are updated, and the contacts'
    /// impulses and separations (those at the end of the step).
    void Solve(const Settings& settings, std::vector<Body>& bodies);
    /// A contact of this step (after Solve: its end separation and impulses) or of the previous one.
    Contact Read(int32_t handle, bool previousStep) const;
    /// The previous step's impulses of a contact (normal, then friction): warm-start values.
    Vector4 PreviousImpulses(int32_t handle) const { return _previousImpulses[size_t(handle)]; }
    /// After Solve: a contact's separation at the end of the step.
    float Separation(int32_t handle) const { return _separations[size_t(handle)]; }

private:
    const std::vector<Body>* _bodies = nullptr;
    std::vector<Batch> _current;
    std::vector<Batch> _previous;
    std::vector<AxisMasses> _axisMasses;
    std::vector<uint64_t> _bodyColours;           // per body: colours already holding one of its contacts
    std::vector<int32_t> _colourBatches[COLOURS]; // batches of each colour, in the order made
    int32_t _openBatch[COLOURS] = {};             // per colour: the batch being filled, or -1
    int32_t _openLanes[COLOURS] = {};
    int32_t _count = 0;
    int32_t _sink = 0; // index of the resting body that static sides use, this step and the last
    int32_t _previousSink = 0;
    std::vector<Vector4> _impulses; // per handle after Solve: normal impulse, friction impulse
    std::vector<Vector4> _previousImpulses;
    std::vector<float> _separations; // per handle after Solve
    std::vector<Vector4> _velocity;  // per body, plus one sink for writes to static sides
    std::vector<Vector4> _displacement;
    std::vector<Vector3> _beforeContacts; // per body: velocity of this sub-step before its contacts
};

} // namespace Engine
