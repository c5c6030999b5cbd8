#include "game/Palette/ColoringParticleSystem.h"

#include "engine/core/Component.h"
#include "engine/core/Instantiator.h"

namespace Tavrel::Palitra {

// The steps a designer draws as "light up to 0.5, the base colour up to 1", written in the
// engine's form, where a fixed gradient holds each key until the next one: light from 0, the base
// from 0.5. A uniform pick then starts half the particles with each colour.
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
    for (IColoredParticles* system : GetComponentsInChildren<IColoredParticles>(true)) {
        _allSystem.emplace_back(system);
    }
}

IColoredParticles* ColoringParticleSystem::RootParticles() {
    GatherSystems();
    return _allSystem.empty() ? nullptr : _allSystem.front().Get();
}

Engine::GameObject* ColoringParticleSystem::CreateColoringParticleSystem(const Engine::Color& colorSource) {
    GatherSystems();
    const Engine::Gradient gradient = TintGradient(colorSource, _additiveColor);
    for (const Engine::Ref<IColoredParticles>& system : _allSystem) {
        if (IColoredParticles* particles = system.Get()) {
            particles->SetStartColorRandomFromGradient(gradient);
        }
    }
    IColoredParticles* root = RootParticles();
    auto* rootComponent = dynamic_cast<Engine::Component*>(root);
    if (rootComponent == nullptr) {
        return nullptr;
    }
    return &Engine::Instantiator::Instantiate(rootComponent->GetGameObject());
}

} // namespace Tavrel::Palitra
