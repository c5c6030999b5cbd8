#pragma once
// ColoringParticleSystem: makes tinted copies of a particle effect (the death bursts take the
// member's colour). Sits on the effect's template; `_allSystem` are the effect's particle systems,
// the root first (unset: every ParticleSystem in the template, its own object first).
//
// CreateColoringParticleSystem(color): light = color + `_additiveColor` (per component, alpha
// included); every system of the effect starts its particles with `light` or `color`, with equal
// chance, fully opaque (its start colour becomes a random pick from a stepped gradient: light on
// [0, 0.5), color on [0.5, 1], alpha 1); then a copy of the root system's object is made and
// returned. The template keeps that tint until the next call, and each copy keeps the tint it was
// made with (a copy of a particle system carries its settings). Main thread only.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Gradient.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "engine/render/ParticleSystem.h"

#include <vector>

namespace Tavrel::Palitra {

class ColoringParticleSystem final : public Engine::Component {
public:
    /// A new instance of the effect tinted with `colorSource` (a root of the active scene), or
    /// null when the effect has no particle system.
    Engine::GameObject* CreateColoringParticleSystem(const Engine::Color& colorSource);
    /// The root particle system, or null.
    Engine::ParticleSystem* RootParticles();

    /// The stepped two-colour gradient a tint of `colorSource` uses (see above).
    static Engine::Gradient TintGradient(const Engine::Color& colorSource,
                                         const Engine::Color& additiveColor);

    static void Reflect(Engine::TypeBuilder<ColoringParticleSystem>& type) {
        type.Field("_allSystem", &ColoringParticleSystem::_allSystem)
            .Field("_additiveColor", &ColoringParticleSystem::_additiveColor);
    }

private:
    void GatherSystems();

    std::vector<Engine::Ref<Engine::ParticleSystem>> _allSystem;
    Engine::Color _additiveColor{0.1f, 0.1f, 0.1f, 1.0f};
};

} // namespace Tavrel::Palitra
