#pragma once
// Particle: one live particle as ParticleSystem::GetParticles hands it out and SetParticles takes
// it back. Positions and velocities are in the system's simulation space (its local axes for
// Local, world axes for World).
#include "engine/core/MathTypes.h"

namespace Engine {

struct Particle {
    Vector3 position{0.0f};
    Vector3 velocity{0.0f};     ///< metres per second
    Color startColor{1.0f};     ///< before colour over lifetime
    float startSize = 1.0f;     ///< metres, before size over lifetime
    float rotation = 0.0f;      ///< degrees in the screen plane
    float rotationSpeed = 0.0f; ///< degrees per second
    float startLifetime = 1.0f; ///< seconds the particle was born with (> 0)
    /// Seconds left; a particle written back with 0 or less is removed.
    float remainingLifetime = 1.0f;

    /// 0 when born, 1 when it dies.
    float AgeFraction() const { return 1.0f - remainingLifetime / startLifetime; }
};

} // namespace Engine
