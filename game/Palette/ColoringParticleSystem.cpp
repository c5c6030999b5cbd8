#include "game/Palette/ColoringParticleSystem.h"

#include "engine/core/Instantiator.h"

namespace Tavrel::Palitra {

// The steps a designer draws as "light up to 0.5, the base colour up to 1", written in the
// engine's form, where a fixed gradient holds each key until the next one: light from 0, the base
// from 0.5. The particle system's uniform pick then starts half the particles with each colour.
Engine::Gradient ColoringParticleSystem::TintGradient(const Engine::Color& colorSource,
                                                      const Engine::Color& additiveColor) {
    const Engine::Color light = colorSource + additiveColor;
    return Engine::Gradient({{0.0f, Engine::Vector3(light)}, {0.5f, Engine::Vector3(colorSource)}},
                            {{0.0f, 1.0f}}, Engine::Gradient::Mode::Fixed);
}

void ColoringParticleSystem::GatherSystems() {
    if (!_allSystem.empty()) {
        return;
    }
    // Own object first, then the children in hierarchy order: the root system leads.
    for (Engine::ParticleSystem* system : GetComponentsInChildren<Engine::ParticleSystem>(true)) {
        _allSystem.emplace_back(system);
    }
}

Engine::ParticleSystem* ColoringParticleSystem::RootParticles() {
    GatherSystems();
    return _allSystem.empty() ? nullptr : _allSystem.front().Get();
}

Engine::GameObject* ColoringParticleSystem::CreateColoringParticleSystem(const Engine::Color& colorSource) {
    GatherSystems();
    const Engine::Gradient gradient = TintGradient(colorSource, _additiveColor);
    for (const Engine::Ref<Engine::ParticleSystem>& system : _allSystem) {
        if (Engine::ParticleSystem* particles = system.Get()) {
            particles->startColor.mode = Engine::ParticleColorMode::RandomColor;
            particles->startColor.gradient = gradient;
        }
    }
    Engine::ParticleSystem* root = RootParticles();
    if (root == nullptr) {
        return nullptr;
    }
    return &Engine::Instantiator::Instantiate(root->GetGameObject());
}

} // namespace Tavrel::Palitra
