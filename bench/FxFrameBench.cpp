// Effects frame: particles and labels together, the CPU work of one frame before any upload.
//
// One world holds 50 particle systems of about 200 live particles each (100 a second that live
// 2 s, gravity, drag, fading and shrinking over life, half world and half local space, five
// materials) and 300 camera-facing labels (gate values, multipliers, counts, a CJK title, an icon
// with a count). Each frame: the engine frame (Loop::Tick, every system simulated in its Update),
// then `changing` labels (a different set each frame) get a new counter text, then the particle
// instances (ParticleDrawListBuilder) and the glyph quads (TextBatchBuilder) are built for one
// camera. Headless, no GL. Reported per frame: time, layouts made (equal to `changing` when
// unchanged labels cost no layout), live particles, glyph quads and allocations.
#include "AllocationCounter.h"
#include "BenchEffect.h"

#include "engine/assets/AssetDatabase.h"
#include "engine/core/GameObject.h"
#include "engine/core/Loop.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleDrawListBuilder.h"
#include "engine/render/ParticleSystem.h"
#include "engine/text/FontLibrary.h"
#include "engine/text/TextBatchBuilder.h"
#include "engine/text/TextMesh.h"

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int SYSTEMS = 50;
constexpr int MATERIALS = 5;
constexpr int LABELS = 300;
constexpr double FRAME = 1.0 / 60.0;
const Engine::Vector3 CAMERA{0.0f, 3.0f, -8.0f};
const Engine::Vector3 FORWARD{0.0f, 0.0f, 1.0f};

// The kinds of label the game shows: gate values, multipliers, counts, a title, an icon.
const char* const TEXTS[] = {"+10", "x2", "-5", "÷3", "128", "关卡完成", "Level 12", "\xEF\x80\x85 25"};

class FxScene {
public:
    explicit FxScene(int changing) : _changing(changing) {
        Engine::Random::InitState(1);
        for (int m = 0; m < MATERIALS; ++m) {
            _materials.push_back(std::make_shared<Engine::Material>("Particles"));
        }
        for (int i = 0; i < SYSTEMS; ++i) {
            AddSystem(i);
        }
        for (int i = 0; i < LABELS; ++i) {
            AddLabel(i);
        }
        _view.cameraPosition = CAMERA;
        _view.cameraForward = FORWARD;
        // Three seconds: past the first particle lifetimes, every digit rasterised, every buffer
        // at its steady size.
        for (int warm = 0; warm < 180; ++warm) {
            Frame();
        }
    }

    void Frame() {
        _loop.Tick(FRAME);
        for (int k = 0; k < _changing; ++k) {
            const int index = (_frame * _changing + k) % LABELS;
            _text.clear();
            fmt::format_to(std::back_inserter(_text), "+{}", 100 + (_frame + k) % 900);
            _labels[static_cast<size_t>(index)]->SetText(_text);
        }
        _particleBuilder.Build(Engine::ParticleSystem::Enabled(), CAMERA, FORWARD, _particleList);
        _textBuilder.Build(Engine::TextMesh::Enabled(), _view, _fonts, _textList);
        ++_frame;
    }

    const Engine::ParticleDrawList& Particles() const { return _particleList; }
    const Engine::TextDrawList& Text() const { return _textList; }

private:
    void AddSystem(int i) { AddBenchEffect(_world, i, _materials[static_cast<size_t>(i % MATERIALS)]); }

    void AddLabel(int i) {
        Engine::GameObject& object = _world.CreateGameObject("Label");
        object.GetTransform().SetPosition(
            {static_cast<float>(i % 10) - 5.0f, 1.0f, static_cast<float>(i / 10) * 2.0f});
        Engine::TextMesh& label = object.AddComponent<Engine::TextMesh>();
        label.SetText(TEXTS[i % std::size(TEXTS)]);
        label.SetFontSize(0.5f);
        _labels.push_back(&label);
    }

    Engine::AssetDatabase _assets{{VORNLY_DATA_DIR}};
    Engine::FontLibrary _fonts{_assets};
    Engine::World _world;
    Engine::Loop _loop{_world};
    std::vector<std::shared_ptr<Engine::Material>> _materials;
    std::vector<Engine::TextMesh*> _labels;
    Engine::ParticleDrawListBuilder _particleBuilder;
    Engine::ParticleDrawList _particleList;
    Engine::TextBatchBuilder _textBuilder;
    Engine::TextDrawList _textList;
    Engine::TextView _view;
    std::string _text;
    int _changing;
    int _frame = 0;
};

void FxFrame(benchmark::State& state) {
    FxScene scene(static_cast<int>(state.range(0)));
    int64_t layouts = 0;
    const uint64_t allocationsBefore = AllocationCounter::Count();
    for (auto _ : state) {
        scene.Frame();
        layouts += scene.Text().layouts;
        benchmark::DoNotOptimize(scene.Particles().instances.data());
        benchmark::DoNotOptimize(scene.Text().vertices.data());
    }
    const double frames = static_cast<double>(state.iterations());
    state.counters["layouts/frame"] = static_cast<double>(layouts) / frames;
    state.counters["allocs/frame"] =
        static_cast<double>(AllocationCounter::Count() - allocationsBefore) / frames;
    state.counters["particles"] = static_cast<double>(scene.Particles().instances.size());
    state.counters["quads"] =
        static_cast<double>(scene.Text().vertices.size() / Engine::TextBatchBuilder::VERTICES_PER_QUAD);
    state.counters["labels"] = scene.Text().labels;
}

} // namespace

BENCHMARK(FxFrame)->ArgName("changing")->Arg(30)->Arg(0)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
