// Labels: the CPU cost of drawing 300 world labels of which 30 change their text every frame.
//
// Each frame: 30 labels (a different 30 each frame) get a new counter text ("+137"), then the
// batch builder lays out what changed and builds the camera-facing glyph quads of all 300 — what
// the renderer does before its upload and draw calls (no GL here). Reported per frame: time,
// layouts made (30 when only changed labels are laid out), quads, batches and allocations. For
// scale the same frame with every label changing, and with none.
#include "AllocationCounter.h"

#include "engine/assets/AssetDatabase.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/text/FontLibrary.h"
#include "engine/text/TextBatchBuilder.h"
#include "engine/text/TextMesh.h"

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <iterator>
#include <string>
#include <vector>

namespace {

constexpr int LABELS = 300;

// The kinds of label the game shows: gate values, multipliers, counts, a title, an icon.
const char* const TEXTS[] = {"+10", "x2", "-5", "÷3", "128", "关卡完成", "Level 12", "\xEF\x80\x85 25"};

void Labels(benchmark::State& state) {
    const int changing = static_cast<int>(state.range(0));
    Engine::AssetDatabase assets({VORNLY_DATA_DIR});
    Engine::FontLibrary fonts(assets);
    Engine::World world;
    std::vector<Engine::TextMesh*> labels;
    for (int i = 0; i < LABELS; ++i) {
        Engine::GameObject& object = world.CreateGameObject("Label");
        object.GetTransform().SetPosition(
            Engine::Vector3(static_cast<float>(i % 10) - 5.0f, 1.0f, static_cast<float>(i / 10) * 2.0f));
        Engine::TextMesh& label = object.AddComponent<Engine::TextMesh>();
        label.SetText(TEXTS[i % std::size(TEXTS)]);
        label.SetFontSize(0.5f);
        labels.push_back(&label);
    }
    Engine::TextBatchBuilder builder;
    Engine::TextDrawList list;
    const Engine::TextView view;
    builder.Build(Engine::TextMesh::Enabled(), view, fonts, list);

    // Warm up: every digit rasterised, every buffer at its steady size.
    int frame = 0;
    std::string text;
    const auto step = [&] {
        for (int k = 0; k < changing; ++k) {
            const int index = (frame * changing + k) % LABELS;
            text.clear();
            fmt::format_to(std::back_inserter(text), "+{}", 100 + (frame + k) % 900);
            labels[static_cast<size_t>(index)]->SetText(text);
        }
        builder.Build(Engine::TextMesh::Enabled(), view, fonts, list);
        ++frame;
    };
    for (int i = 0; i < 100; ++i) {
        step();
    }
    int layouts = 0;
    const uint64_t allocationsBefore = AllocationCounter::Count();
    for (auto _ : state) {
        step();
        layouts += list.layouts;
        benchmark::DoNotOptimize(list.vertices.data());
    }
    const double frames = static_cast<double>(state.iterations());
    state.counters["layouts/frame"] = static_cast<double>(layouts) / frames;
    state.counters["allocs/frame"] =
        static_cast<double>(AllocationCounter::Count() - allocationsBefore) / frames;
    state.counters["quads"] =
        static_cast<double>(list.vertices.size() / Engine::TextBatchBuilder::VERTICES_PER_QUAD);
    state.counters["batches"] = static_cast<double>(list.batches.size());
    state.counters["labels"] = list.labels;
}

BENCHMARK(Labels)->ArgName("changing")->Arg(0)->Arg(30)->Arg(300)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
