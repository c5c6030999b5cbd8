// The particle systems' CPU frame: 50 systems of about 200 live particles each.
//
// Every system emits 100 particles a second that live 2 s (so about 200 are alive in the steady
// frame), falls under gravity with drag, fades and shrinks over its life, half of them in world
// space and half in local space, in five materials. Measured per frame, headless (no GL):
// - Frame: the engine's frame (Loop::Tick, which simulates every system in its Update) and
//   building the camera-facing instances batched by material (ParticleDrawListBuilder), which is
//   all the CPU does before the instance upload;
// - Simulate and Build alone.
// Reported: time per frame, live particles, batches, and allocations per steady frame.
#include "AllocationCounter.h"
#include "BenchEffect.h"

#include "engine/core/GameObject.h"
#include "engine/core/Loop.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleDrawListBuilder.h"
#include "engine/render/ParticleSystem.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

constexpr int SYSTEMS = 50;
constexpr int MATERIALS = 5;
constexpr double FRAME = 1.0 / 60.0;

struct Scene {
    Engine::World world;
    Engine::Loop loop{world};
    std::vector<std::shared_ptr<Engine::Material>> materials;
    Engine::ParticleDrawListBuilder builder;
    Engine::ParticleDrawList list;

    Scene() {
        Engine::Random::InitState(1);
        for (int m = 0; m < MATERIALS; ++m) {
            materials.push_back(std::make_shared<Engine::Material>("Particles"));
        }
        for (int i = 0; i < SYSTEMS; ++i) {
            AddBenchEffect(world, i, materials[static_cast<size_t>(i % MATERIALS)]);
        }
        for (int warm = 0; warm < 180; ++warm) { // three seconds: past the first lifetimes
            Frame();
        }
    }

    void Simulate() { loop.Tick(FRAME); }
    void Build() {
        builder.Build(Engine::ParticleSystem::Enabled(), {0.0f, 3.0f, -8.0f}, {0.0f, 0.0f, 1.0f}, list);
    }
    void Frame() {
        Simulate();
        Build();
    }
};

template <typename Work>
void Measure(benchmark::State& state, Work work) {
    Scene scene;
    const uint64_t before = AllocationCounter::Count();
    int64_t frames = 0;
    for (auto _ : state) {
        work(scene);
        benchmark::DoNotOptimize(scene.list.instances.data());
        ++frames;
    }
    const uint64_t allocations = AllocationCounter::Count() - before;
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
    state.counters["particles"] = static_cast<double>(scene.list.instances.size());
    state.counters["batches"] = static_cast<double>(scene.list.batches.size());
}

void ParticlesFrame(benchmark::State& state) {
    Measure(state, [](Scene& scene) { scene.Frame(); });
}

void ParticlesSimulate(benchmark::State& state) {
    Measure(state, [](Scene& scene) { scene.Simulate(); });
}

void ParticlesBuild(benchmark::State& state) {
    Measure(state, [](Scene& scene) { scene.Build(); });
}

} // namespace

BENCHMARK(ParticlesFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(ParticlesSimulate)->Unit(benchmark::kMicrosecond);
BENCHMARK(ParticlesBuild)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
