// HUD frame: what the interface costs per frame on the game's own panels, headless at fixed 60 fps
// steps, on the hud-demo scene (the main scene, its generated level, the panels from their
// templates), in one process:
//
//  - gameplay: the player's crowd brought to 120 members, then the run started (TAP_TO_PLAY); the
//    crowd runs, so the progress bar's fill moves every frame; up to 600 frames from the one in
//    which the bar measured its level, while the run's panel is on top and the crowd lives;
//  - win: the WIN panel then opened over the level with the level's coins (its coin panel counts
//    the balance up); the frames while the count runs (after its wait), the panel's confetti and
//    coin burst flying (their quads are rebuilt every frame whatever else changes);
//  - win_count_alone: on the same panel, the fx switched off, the balance raised by the level's
//    coins again and counted (as the win panel starts it): the frames of that count alone.
//
// After each Loop::Tick the interface's frame work is done twice and timed apart:
//  - incremental: every enabled canvas's UpdateBatches(), as the renderer calls it — layout only
//    where something marked it, geometry only of the graphics that changed, vertices patched in
//    place when their count holds;
//  - relayout: the same canvases from scratch — layout marked dirty, every graphic's geometry
//    rebuilt (texts shaped again), every batch built.
// Allocations (a replaced global operator new counts them) are counted over the incremental
// work, and over the bar's own update, in every gameplay frame.
//
// Output: one JSON object per panel (frames, frames in which the panel's shown value changed, the
// medians, means and 99th percentiles of both, the ratio of the means, allocations per frame over
// the frames after the first 30) and the goals. Run by hand from a Release build:
//     taskset -c 3 build/release/bench/hud_bench
#include "AllocationCounter.h"
#include "BenchSession.h"
#include "FrameStats.h"
#include "GameSession.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiParticles.h"
#include "game/Crowd/Crowd.h"
#include "game/Flow/GameManager.h"
#include "game/Foundation/EventManager.h"
#include "game/Foundation/GameEventType.h"
#include "game/Foundation/Saves.h"
#include "game/UI/DataProvider.h"
#include "game/UI/HudDemo.h"
#include "game/UI/LevelProgressBar.h"
#include "game/UI/PanelCoin.h"
#include "game/UI/UI.h"

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr double FRAME = 1.0 / 60.0;
constexpr int GAMEPLAY_FRAMES = 600;
constexpr int MAX_WAIT_FRAMES = 600;
constexpr int MEMBERS = 120;
/// Frames of the coin panel's wait before a count moves.
constexpr int COUNT_WAIT_FRAMES = static_cast<int>(Tavrel::PanelCoin::TIME_DELAY * 60.0f) + 1;
/// Frames at the start of a measurement whose allocations are not counted (buffers growing).
constexpr size_t WARM_FRAMES = 30;

struct Run {
    Run() {
        incrementalMs.reserve(GAMEPLAY_FRAMES + MAX_WAIT_FRAMES); // no allocation of its own inside a frame
        relayoutMs.reserve(GAMEPLAY_FRAMES + MAX_WAIT_FRAMES);
    }
    std::vector<double> incrementalMs;
    std::vector<double> relayoutMs;
    uint64_t allocations = 0; // over the incremental work (and the bar's update) after WARM_FRAMES
    int changedFrames = 0;    // frames in which what the panel shows changed
};

/// Every enabled canvas's batches, as the renderer brings them up to date each frame.
void Incremental() {
    for (Engine::Canvas* canvas : Engine::Canvas::InDrawOrder()) {
        canvas->UpdateBatches();
    }
}

/// The same canvases from scratch.
void Relayout() {
    for (Engine::Canvas* canvas : Engine::Canvas::InDrawOrder()) {
        canvas->RebuildLayout();
        for (const Engine::CanvasDrawEntry& entry : canvas->GetDrawOrder()) {
            entry.graphic->MarkGeometryDirty();
        }
        canvas->UpdateBatches();
    }
}

/// One measured frame: the tick, then both kinds of interface work.
void Measure(GameSession& game, Run& run, Tavrel::LevelProgressBar* bar) {
    game.loop.Tick(FRAME);
    const uint64_t before = AllocationCounter::Count();
    BenchClock::time_point start = BenchClock::now();
    if (bar != nullptr) {
        bar->LateUpdate(); // the bar's own work again (its fill is already this frame's: no change)
    }
    Incremental();
    run.incrementalMs.push_back(Milliseconds(BenchClock::now() - start));
    if (run.incrementalMs.size() > WARM_FRAMES) {
        run.allocations += AllocationCounter::Count() - before;
    }
    start = BenchClock::now();
    Relayout();
    run.relayoutMs.push_back(Milliseconds(BenchClock::now() - start));
}

Modules::UI::UI& Interface() {
    Modules::UI::UI* ui = Modules::UI::UI::Instance();
    if (ui == nullptr) {
        std::fprintf(stderr, "hud_bench: the main scene has no panel manager\n");
        std::exit(1);
    }
    return *ui;
}

template <typename T>
T* UnderInterface() {
    return Interface().GetComponentInChildren<T>(true);
}

Run Gameplay(GameSession& game) {
    // Up to the level and its start panel, then the run.
    for (int frame = 0; frame < MAX_WAIT_FRAMES && Modules::UI::UI::Instance() == nullptr; ++frame) {
        game.loop.Tick(FRAME);
    }
    for (int frame = 0; frame < 10; ++frame) {
        game.loop.Tick(FRAME);
        Incremental();
    }
    if (Tavrel::Crowd* crowd = Tavrel::GameManager::CrowdPlayer()) {
        crowd->AddHumanBatch(MEMBERS - crowd->CountHuman());
        for (int frame = 0; frame < 120; ++frame) {
            game.loop.Tick(FRAME);
            Incremental();
        }
    }
    Tavrel::EventManager::EmitEvent(Tavrel::GameEventType::TAP_TO_PLAY);
    Tavrel::LevelProgressBar* bar = nullptr;
    Engine::UiImage* fill = nullptr;
    float lastFill = -1.0f;
    for (int frame = 0; frame < MAX_WAIT_FRAMES; ++frame) {
        game.loop.Tick(FRAME);
        Incremental();
        bar = bar != nullptr ? bar : UnderInterface<Tavrel::LevelProgressBar>();
        if (bar != nullptr && bar->LenghtFromStartToFinish() > 0.0f) {
            break;
        }
    }
    if (bar == nullptr || bar->LenghtFromStartToFinish() <= 0.0f) {
        std::fprintf(stderr, "hud_bench: no progress bar measured its level on the GAMEPLAY panel\n");
        std::exit(1);
    }
    // The bar's fill: the filled image under the bar's object.
    for (Engine::UiImage* image : bar->GetComponentsInChildren<Engine::UiImage>(true)) {
        fill = fill == nullptr && image->type == Engine::ImageType::Filled ? image : fill;
    }
    Run run;
    for (int frame = 0; frame < GAMEPLAY_FRAMES; ++frame) {
        if (Tavrel::GameManager::CrowdPlayer() == nullptr ||
            Interface().CurrentPanelId() != static_cast<int>(Modules::UI::TypePanelID::GAMEPLAY)) {
            break;
        }
        Measure(game, run, bar);
        if (fill != nullptr && fill->GetFillAmount() != lastFill) {
            ++run.changedFrames;
            lastFill = fill->GetFillAmount();
        }
    }
    return run;
}

/// The frames of one count of the coin panel opened last, from when its wait ends.
Run Count(GameSession& game) {
    Run run;
    Tavrel::PanelCoin* coins = nullptr;
    std::string shown;
    for (int frame = 0; frame < MAX_WAIT_FRAMES; ++frame) {
        coins = Tavrel::PanelCoin::PanelCoinLastOpen();
        const bool counting = coins != nullptr && coins->IsCounting();
        if (frame > 2 && !counting) {
            break;
        }
        if (!counting || frame < COUNT_WAIT_FRAMES) {
            game.loop.Tick(FRAME);
            Incremental();
            continue;
        }
        Measure(game, run, nullptr);
        const Engine::Text* label = coins->text.Get();
        if (label != nullptr && label->GetText() != shown) {
            ++run.changedFrames;
            shown = label->GetText();
        }
    }
    return run;
}

double Median(std::vector<double> values) {
    if (values.empty()) {
        return 0.0;
    }
    std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2),
                     values.end());
    return values[values.size() / 2];
}

Run Win(GameSession& game) {
    Tavrel::GameManager::SetCashCouins(Tavrel::HudDemo::LEVEL_COINS);
    Interface().Open(Modules::UI::TypePanelID::WIN, Modules::UI::DataProvider(true));
    return Count(game);
}

Run WinCountAlone(GameSession& game) {
    for (Engine::UiParticles* fx : Interface().GetComponentsInChildren<Engine::UiParticles>(true)) {
        fx->GetGameObject().SetActive(false);
    }
    Modules::Saves::Saves::SoftCurrency().Add(Tavrel::HudDemo::LEVEL_COINS);
    if (Tavrel::PanelCoin* coins = Tavrel::PanelCoin::PanelCoinLastOpen()) {
        coins->PlayAnimationCounter(); // as the win panel starts it when it opens
    }
    return Count(game);
}

void Print(const char* name, const Run& run) {
    const FrameStats incremental = FrameStats::Of(run.incrementalMs);
    const FrameStats relayout = FrameStats::Of(run.relayoutMs);
    const double frames = static_cast<double>(run.incrementalMs.size());
    const double counted =
        frames > static_cast<double>(WARM_FRAMES) ? frames - static_cast<double>(WARM_FRAMES) : 0.0;
    std::printf(
        "{\"panel\": \"%s\", \"frames\": %zu, \"frames_changed\": %d, \"incremental_median_us\": %.2f, "
        "\"incremental_mean_us\": %.2f, \"incremental_p99_us\": %.2f, \"relayout_median_us\": %.2f, "
        "\"relayout_mean_us\": %.2f, \"relayout_p99_us\": %.2f, \"ratio\": %.4f, "
        "\"allocations_per_frame\": %.3f}\n",
        name, run.incrementalMs.size(), run.changedFrames, Median(run.incrementalMs) * 1000.0,
        incremental.mean * 1000.0, incremental.p99 * 1000.0, Median(run.relayoutMs) * 1000.0,
        relayout.mean * 1000.0, relayout.p99 * 1000.0,
        relayout.mean > 0.0 ? incremental.mean / relayout.mean : 0.0,
        counted > 0.0 ? static_cast<double>(run.allocations) / counted : 0.0);
    std::fflush(stdout);
}

} // namespace

int main() {
    Engine::Log::SetMinimumLevel(Engine::LogLevel::Error);
    BenchSession bench("hud-bench");
    Engine::Random::InitState(1);
    Engine::Application::SetSceneArgument("panel", "START");
    Tavrel::HudDemo::Build(bench.game.world, bench.game.scenes);
    const Run gameplay = Gameplay(bench.game);
    Print("GAMEPLAY", gameplay);
    const Run win = Win(bench.game);
    Print("WIN", win);
    const Run count = WinCountAlone(bench.game);
    Print("WIN_count_alone", count);
    const double gameplayRatio =
        FrameStats::Of(gameplay.incrementalMs).mean / FrameStats::Of(gameplay.relayoutMs).mean;
    const double winRatio = win.incrementalMs.empty() ? 0.0
                                                      : FrameStats::Of(win.incrementalMs).mean /
                                                            FrameStats::Of(win.relayoutMs).mean;
    const double countRatio = count.incrementalMs.empty() ? 0.0
                                                          : FrameStats::Of(count.incrementalMs).mean /
                                                                FrameStats::Of(count.relayoutMs).mean;
    std::printf("{\"goal_tenth_gameplay\": %s, \"goal_tenth_win\": %s, \"goal_tenth_win_count_alone\": %s, "
                "\"goal_no_allocation_gameplay\": %s}\n",
                gameplayRatio <= 0.1 ? "true" : "false",
                !win.incrementalMs.empty() && winRatio <= 0.1 ? "true" : "false",
                !count.incrementalMs.empty() && countRatio <= 0.1 ? "true" : "false",
                gameplay.allocations == 0 ? "true" : "false");
    Engine::Application::ClearSceneArguments();
    return 0;
}
