#pragma once
// The particle system the effect benchmarks run by the dozen: a steady fountain of 200 live
// particles (100 a second for 2 s) with every per-particle feature on, every other one simulated
// in world space, on one of a few shared materials.
#include "engine/core/GameObject.h"
#include "engine/core/Gradient.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"

#include <memory>

inline Engine::ParticleSystem& AddBenchEffect(Engine::World& world, int i,
                                              const std::shared_ptr<Engine::Material>& material) {
    Engine::GameObject& object = world.CreateGameObject("Effect");
    object.GetTransform().SetPosition({static_cast<float>(i % 10) - 5.0f, 0.0f, static_cast<float>(i / 10)});
    Engine::ParticleSystem& system = object.AddComponent<Engine::ParticleSystem>();
    system.rateOverTime = 100.0f;
    system.startLifetime = 2.0f;
    system.startSpeed = Engine::FloatRange(1.0f, 3.0f);
    system.startSize = Engine::FloatRange(0.05f, 0.15f);
    system.rotationSpeed = Engine::FloatRange(-90.0f, 90.0f);
    system.gravityModifier = 0.3f;
    system.drag = 0.5f;
    system.startColor.mode = Engine::ParticleColorMode::RandomColor;
    system.startColor.gradient =
        Engine::Gradient({{0.0f, {1.0f, 0.2f, 0.2f}}, {1.0f, {0.2f, 0.2f, 1.0f}}}, {{0.0f, 1.0f}});
    system.colorOverLifetime =
        Engine::Gradient({{0.0f, Engine::Vector3(1.0f)}}, {{0.0f, 1.0f}, {0.7f, 1.0f}, {1.0f, 0.0f}});
    system.sizeOverLifetime = Engine::Curve::Linear(0.0f, 1.0f, 1.0f, 0.3f);
    system.simulationSpace =
        i % 2 == 0 ? Engine::ParticleSimulationSpace::World : Engine::ParticleSimulationSpace::Local;
    system.material = material;
    return system;
}
