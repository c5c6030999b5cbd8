/*
 * Makes the sibling particle system draw start colours at random from a palette's gradient.
 */
#include "game/Palette/ParticleSystemTint.h"

#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"

namespace Tavrel::Palitra {

void ParticleSystemTint::SetStartColorRandomFromGradient(const Engine::Gradient& gradient) {
    if (Engine::ParticleSystem* system = GetComponent<Engine::ParticleSystem>()) {
        // The mode changes with the gradient, whatever mode was set before.
        system->startColor.mode = Engine::ParticleColorMode::RandomColor;
        system->startColor.gradient = gradient;
    }
}

} // namespace Tavrel::Palitra
