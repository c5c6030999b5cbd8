#pragma once
// ParticleSystemTint: lets ColoringParticleSystem tint the engine's particle system on the same
// object (the engine knows nothing of the game's palettes, so the game adapts it here). Put it next
// to each ParticleSystem of a colourable effect; a copy of the object carries the tint. Main
// thread only.
#include "engine/core/Component.h"
#include "engine/core/TypeBuilder.h"
#include "game/Palette/IColoredParticles.h"

namespace Tavrel::Palitra {

class ParticleSystemTint final : public Engine::Component, public IColoredParticles {
public:
    /// The ParticleSystem on this object starts each particle with a random colour of `gradient`.
    /// Nothing without one.
    void SetStartColorRandomFromGradient(const Engine::Gradient& gradient) override;

    static void Reflect(Engine::TypeBuilder<ParticleSystemTint>& /*type*/) {}
};

} // namespace Tavrel::Palitra
