#pragma once
// RigidbodyDef: the settings of a Rigidbody with their defaults, so a template states only what
// differs (a crowd member: mass 1, drag 3.5, constraints FreezeRotation).
#include "engine/physics/RigidbodyConstraints.h"

namespace Engine {

struct RigidbodyDef {
    /// Kilograms, > 0.
    float mass = 1.0f;
    /// Linear damping per second, >= 0: each step v ← v / (1 + drag · dt).
    float drag = 0.0f;
    /// Angular damping per second, >= 0: each step ω ← ω / (1 + angularDrag · dt).
    float angularDrag = 0.05f;
    /// Radians per second; angular speed is clamped to it.
    float maxAngularVelocity = 7.0f;
    bool useGravity = true;
    /// Moved only by MovePosition/MoveRotation and its transform; pushes dynamic bodies, feels nothing.
    bool isKinematic = false;
    RigidbodyConstraints constraints = RigidbodyConstraints::None;
};

} // namespace Engine
