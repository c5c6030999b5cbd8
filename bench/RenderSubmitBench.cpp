// The renderer's frame for a crowd: instanced batches against one draw call per member.
//
// The render-demo scene (road, posts, gates, two running crowds in eight swapped run frames) at
// 1,000 and 5,000 figures. Measured per frame:
// - Gather: gathering and batching the enabled renderers on the CPU (DrawListBuilder), batched
//   or one batch per renderer — no GL;
// - Submit: the whole Renderer::Render into a small offscreen target (gather, batch, upload the
//   instances, issue the draw calls), instanced or with the debug switch that submits one draw
//   call per renderer. The GPU's own work (glFinish, outside the timing) is not counted: with a
//   software driver it would measure the rasteriser, not the submission.
// - the same two with stub figures (one triangle per run frame, same renderers and draw calls):
//   Mesa's llvmpipe shades vertices on the submitting thread, so only this isolates what the
//   submission itself costs, as it would on a GPU.
// Submit needs a GL context (under `xvfb-run -a`, or SDL's offscreen EGL driver); without one it
// reports an error and the gather figures still stand.
#include "engine/core/World.h"
#include "engine/platform/SdlPlatform.h"
#include "engine/render/DrawListBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderDemo.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Renderer.h"

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <memory>
#include <string>

namespace {

constexpr int TARGET_SIZE = 64;

std::unique_ptr<Engine::SdlPlatform>& Context() {
    static std::unique_ptr<Engine::SdlPlatform> platform = [] {
        Engine::PlatformDef def;
        def.width = TARGET_SIZE;
        def.height = TARGET_SIZE;
        def.visible = false;
        def.vsync = false;
        std::string why;
        return Engine::SdlPlatform::Open(def, why);
    }();
    return platform;
}

void Gather(benchmark::State& state, bool perRenderer) {
    Engine::World world;
    Engine::RenderDemoDef def;
    def.memberCount = static_cast<int>(state.range(0));
    Engine::RenderDemo::Build(world, def).Update();
    Engine::DrawListBuilder builder;
    builder.perRendererBatches = perRenderer;
    Engine::DrawList list;
    for (auto _ : state) {
        builder.Build(Engine::MeshRenderer::Enabled(), Engine::DrawListView{}, list);
        benchmark::DoNotOptimize(list.instances.data());
    }
    state.counters["batches"] = list.BatchCount();
    Engine::RenderSettings::Reset();
}

void Submit(benchmark::State& state, bool perRenderer, bool stubFigures) {
    if (!Context()) {
        state.SkipWithError("no GL context (run under xvfb-run -a)");
        return;
    }
    Engine::World world;
    Engine::RenderDemoDef def;
    def.memberCount = static_cast<int>(state.range(0));
    def.stubFigures = stubFigures;
    Engine::RenderDemo::Build(world, def).Update();
    Engine::Renderer renderer;
    renderer.SetPerRendererSubmission(perRenderer);
    const Engine::RenderTarget target(TARGET_SIZE, TARGET_SIZE, 0);
    target.Bind();
    renderer.Render({0, 0, TARGET_SIZE, TARGET_SIZE}); // uploads the meshes once
    glFinish();
    for (auto _ : state) {
        renderer.Render({0, 0, TARGET_SIZE, TARGET_SIZE});
        // The driver's drawing (on the CPU with Mesa's llvmpipe) is not the submission's cost.
        state.PauseTiming();
        glFinish();
        state.ResumeTiming();
    }
    state.counters["drawCalls"] = renderer.LastStats().drawCalls;
    Engine::RenderSettings::Reset();
}

void GatherBatched(benchmark::State& state) {
    Gather(state, false);
}
void GatherPerRenderer(benchmark::State& state) {
    Gather(state, true);
}
void SubmitInstanced(benchmark::State& state) {
    Submit(state, false, false);
}
void SubmitPerRenderer(benchmark::State& state) {
    Submit(state, true, false);
}
void SubmitInstancedStubFigures(benchmark::State& state) {
    Submit(state, false, true);
}
void SubmitPerRendererStubFigures(benchmark::State& state) {
    Submit(state, true, true);
}

} // namespace

BENCHMARK(GatherBatched)->Arg(1000)->Arg(5000)->Unit(benchmark::kMicrosecond);
BENCHMARK(GatherPerRenderer)->Arg(1000)->Arg(5000)->Unit(benchmark::kMicrosecond);
BENCHMARK(SubmitInstanced)->Arg(1000)->Arg(5000)->Unit(benchmark::kMicrosecond);
BENCHMARK(SubmitPerRenderer)->Arg(1000)->Arg(5000)->Unit(benchmark::kMicrosecond);
BENCHMARK(SubmitInstancedStubFigures)->Arg(1000)->Arg(5000)->Unit(benchmark::kMicrosecond);
BENCHMARK(SubmitPerRendererStubFigures)->Arg(1000)->Arg(5000)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
