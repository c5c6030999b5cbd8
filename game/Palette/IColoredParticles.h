#pragma once
// IColoredParticles: what ColoringParticleSystem needs of a particle system — its start colour
// set to a random pick from a gradient (each particle starts with a colour drawn from it). The
// engine's particle system implements it; a copy of a particle system carries its start colour.
#include "engine/core/Gradient.h"

namespace Tavrel::Palitra {

class IColoredParticles {
public:
    virtual ~IColoredParticles() = default;
    /// From now on each new particle starts with a random colour of `gradient`.
    virtual void SetStartColorRandomFromGradient(const Engine::Gradient& gradient) = 0;
};

} // namespace Tavrel::Palitra
