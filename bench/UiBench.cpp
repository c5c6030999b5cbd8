// Interface CPU cost: layout and batch building for a screen of 500 elements.
//
// The screen is a canvas with 25 rows (each a HorizontalLayoutGroup) of 10 cells; a cell is a
// rounded image with a label of its own (a price, "1 250" style) — 25 + 250 + 250 = 525 objects,
// 500 of them graphics. Two measurements on one core, glyphs already in the atlas:
// - full relayout: the layout marked dirty and every graphic's geometry rebuilt (text shaped
//   and laid out again), then the batches — what a new screen size or a new panel costs;
// - one text change: one label gets a new string, then the batches — a coin counter ticking.
// Goals: a one-change frame at most a tenth of a full relayout; a full relayout under 1 ms.
#include "AllocationCounter.h"

#include "engine/assets/AssetDatabase.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/text/FontLibrary.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiScreen.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int ROWS = 25;
constexpr int CELLS_PER_ROW = 10;

struct Screen {
    Engine::World world;
    Engine::AssetDatabase assets{{VORNLY_DATA_DIR}};
    Engine::FontLibrary fonts{assets};
    Engine::Canvas* canvas = nullptr;
    std::vector<Engine::Graphic*> graphics;
    std::vector<Engine::Text*> labels;

    Screen() {
        Engine::UiScreen::Set({1080, 1920});
        Engine::GameObject& root = Engine::GameObject::Create("Canvas");
        root.AddComponent<Engine::RectTransform>();
        canvas = &root.AddComponent<Engine::Canvas>();
        for (int r = 0; r < ROWS; ++r) {
            Engine::GameObject& row = Engine::GameObject::Create("Row");
            row.GetTransform().SetParent(&root.GetTransform(), false);
            Engine::RectTransform& rowRect = row.AddComponent<Engine::RectTransform>();
            rowRect.SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
            rowRect.SetPivot({0.5f, 1.0f});
            rowRect.SetAnchoredPosition({0.0f, -76.0f * static_cast<float>(r)});
            rowRect.SetSizeDelta({0.0f, 70.0f});
            auto& layout = row.AddComponent<Engine::HorizontalLayoutGroup>();
            layout.spacing = 8.0f;
            layout.childAlignment = Engine::TextAnchor::MiddleCenter;
            for (int c = 0; c < CELLS_PER_ROW; ++c) {
                Engine::GameObject& cell = Engine::GameObject::Create("Cell");
                cell.GetTransform().SetParent(&row.GetTransform(), false);
                cell.AddComponent<Engine::RectTransform>().SetSizeDelta({98.0f, 70.0f});
                auto& image = cell.AddComponent<Engine::UiImage>();
                image.cornerRadius = 16.0f;
                graphics.push_back(&image);
                Engine::GameObject& label = Engine::GameObject::Create("Label");
                label.GetTransform().SetParent(&cell.GetTransform(), false);
                label.AddComponent<Engine::RectTransform>().Stretch();
                auto& text = label.AddComponent<Engine::Text>();
                text.SetText(std::to_string(100 + r * CELLS_PER_ROW + c));
                text.SetFontSize(32.0f);
                text.SetAlignment(Engine::HorizontalAlignment::Center, Engine::VerticalAlignment::Middle);
                graphics.push_back(&text);
                labels.push_back(&text);
            }
        }
        canvas->UpdateBatches(); // warm: glyphs in the atlas, buffers grown
    }
};

Screen& TheScreen() {
    static Screen screen;
    return screen;
}

void FullRelayout(benchmark::State& state) {
    Screen& screen = TheScreen();
    for (auto _ : state) {
        screen.canvas->MarkLayoutDirty();
        for (Engine::Graphic* graphic : screen.graphics) {
            graphic->MarkGeometryDirty();
        }
        screen.canvas->UpdateBatches();
        benchmark::DoNotOptimize(screen.canvas->GetVertices().data());
    }
    state.counters["graphics"] = static_cast<double>(screen.graphics.size());
    state.counters["batches"] = static_cast<double>(screen.canvas->GetBatches().size());
}

void OneTextChange(benchmark::State& state) {
    Screen& screen = TheScreen();
    int coins = 1000;
    std::string text;
    for (auto _ : state) {
        text = std::to_string(++coins % 1000 + 100);
        screen.labels[137]->SetText(text);
        screen.canvas->UpdateBatches();
        benchmark::DoNotOptimize(screen.canvas->GetVertices().data());
    }
}

BENCHMARK(FullRelayout)->Unit(benchmark::kMicrosecond);
BENCHMARK(OneTextChange)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
