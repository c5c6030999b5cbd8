// A whole generated level played headless at fixed 60 fps steps: the shipped ordinary level
// (template:level/level_0) under the shipped tuning, generated for a number of levels won, the
// player's crowd steered by a scripted finger (toward the better side of the next gate) from
// "TAP_TO_PLAY" until "WIN" or the crowd's end.
//
// Measured: the generation (instantiating the level template and the frame in which it builds
// itself and its crowds set up), then every frame of the run (logic, routines, physics) with the
// physics step alone timed inside the same frames (the Loop's physics hook), so the ratio of a
// frame to its physics shows what the game's logic adds.
//
// Output: one JSON object per level. Run by hand from a Release build on one core:
//     taskset -c 3 build/release/bench/level_bench [levels won, default 0 5 15] [--seed S]
// Results are recorded in docs/PERFORMANCE.md.
#include "BenchSession.h"
#include "GameSession.h"

#include "engine/assets/AssetId.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/Random.h"
#include "game/Crowd/Crowd.h"
#include "game/Crowd/PointFight.h"
#include "game/Flow/Chunk.h"
#include "game/Flow/CrowdPlayerSeam.h"
#include "game/Flow/GameConfig.h"
#include "game/Flow/LevelGenerator.h"
#include "game/Flow/TuningRecord.h"
#include "game/Foundation/EventManager.h"
#include "game/Foundation/GameEventType.h"
#include "game/Foundation/Saves.h"
#include "game/Track/Gate.h"
#include "game/Track/GateSide.h"

#include "FrameStats.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <numeric>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr double FRAME = 1.0 / 60.0;
constexpr int MAX_FRAMES = 60 * 180;

/// The scripted finger: steers the player's crowd toward the side of the next open gate that gives
/// the larger crowd for its current count, by feeding a touch that moves as a finger would.
class Finger {
public:
    void Begin() { Engine::Input::FeedTouch(0, Engine::TouchPhase::Began, {_x, Y}); }
    void Steer(const Tavrel::LevelGenerator& generator, const Tavrel::Crowd& crowd) {
        const Engine::Vector3 anchor = crowd.GetTransform().GetPosition();
        float target = 0.0f;
        if (const Tavrel::Gate* gate = NextGate(generator, anchor.z)) {
            int best = -1;
            for (const Engine::Ref<Tavrel::GateSide>& side : gate->GatesSide()) {
                const int count = crowd.CountHuman();
                const int result = side->IsAdd() ? count + side->CountAdd() : count * side->CoeffMultiplay();
                if (result > best) {
                    best = result;
                    target = side->GetTransform().GetPosition().x;
                }
            }
        }
        // Pixels that move the anchor to the target within a few frames (the steering scales a
        // drag by the persisted sensitivity and the frame time).
        const float sensitivity = Modules::Saves::Saves::MouseSenceX().Value();
        const float pixels = (target - anchor.x) * 0.25f / (sensitivity * static_cast<float>(FRAME));
        _x += std::clamp(pixels, -200.0f, 200.0f);
        Engine::Input::FeedTouch(0, Engine::TouchPhase::Moved, {_x, Y});
    }

private:
    static constexpr float Y = 300.0f;

    static const Tavrel::Gate* NextGate(const Tavrel::LevelGenerator& generator, float z) {
        for (const Engine::Ref<Tavrel::Chunk>& chunk : generator.Chunks()) {
            for (const Engine::Ref<Tavrel::Gate>& gate : chunk->Gates()) {
                const bool open = !gate->GatesSide().empty() && !gate->GatesSide().front()->block;
                if (gate && open && gate->GetTransform().GetPosition().z + 5.0f > z - 1.0f) {
                    return gate.Get();
                }
            }
        }
        return nullptr;
    }

    float _x = 270.0f;
};

struct Outcome final : Engine::Component {
    const char* result = nullptr;
    void OnEnable() override {
        using T = Tavrel::GameEventType;
        Tavrel::EventManager::StartListening(T::WIN, Tavrel::EventListener::Of<&Outcome::OnWin>(this));
        Tavrel::EventManager::StartListening(T::ALL_HUMAN_IN_CROWD_PALYER_DESTROY,
                                             Tavrel::EventListener::Of<&Outcome::OnLose>(this));
    }
    void OnWin(const Tavrel::EventArg&) { result = result != nullptr ? result : "WIN"; }
    void OnLose(const Tavrel::EventArg&) { result = result != nullptr ? result : "LOSE"; }
};

void PlayLevel(GameSession& session, double& physicsMs, int levelsWon) {
    Engine::Loop& loop = session.loop;
    Modules::Saves::Saves::LevelCompleteSum().SetValue(levelsWon);
    Modules::Saves::Saves::MoveSpeedZ().SetValue(
        Tavrel::GameConfig::SpeedZ().Evaluate(static_cast<float>(levelsWon)));
    Outcome& outcome = Engine::GameObject::Create("Outcome").AddComponent<Outcome>();
    Engine::GameObject* prototype = session.templates.Load(*Engine::AssetId::Parse("template:level/level_0"));
    if (prototype == nullptr) {
        std::fprintf(stderr, "level_bench: template:level/level_0 cannot be loaded\n");
        std::exit(1);
    }

    const Clock::time_point generationStart = Clock::now();
    Engine::GameObject& level = Engine::Object::Instantiate(*prototype);
    loop.Tick(FRAME);
    const double generationMs = Milliseconds(Clock::now() - generationStart);
    const Tavrel::LevelGenerator& generator = *level.GetComponent<Tavrel::LevelGenerator>();
    const int chunks = static_cast<int>(generator.Chunks().size());

    Tavrel::EventManager::EmitEvent(Tavrel::GameEventType::TAP_TO_PLAY);
    Finger finger;
    finger.Begin();
    std::vector<double> frameMs;
    physicsMs = 0.0;
    int most = 0;
    while (outcome.result == nullptr && static_cast<int>(frameMs.size()) < MAX_FRAMES) {
        if (const Tavrel::Crowd* player = Tavrel::CrowdPlayerSeam::CrowdPlayer()) {
            finger.Steer(generator, *player);
        }
        const Clock::time_point start = Clock::now();
        loop.Tick(FRAME);
        frameMs.push_back(Milliseconds(Clock::now() - start));
        if (const Tavrel::Crowd* player = Tavrel::CrowdPlayerSeam::CrowdPlayer()) {
            most = std::max(most, player->CountHuman());
        }
    }
    const Tavrel::Crowd* player = Tavrel::CrowdPlayerSeam::CrowdPlayer();
    const int left = player != nullptr ? player->CountHuman() : 0;

    const FrameStats stats = FrameStats::Of(frameMs);
    const double mean = stats.mean;
    const double p99 = stats.p99;
    const double physicsMean = physicsMs / static_cast<double>(frameMs.size());
    std::printf(
        "{\"levels_won\": %d, \"chunks\": %d, \"generation_ms\": %.3f, \"frames\": %zu, "
        "\"seconds\": %.2f, \"frame_mean_ms\": %.3f, \"frame_p99_ms\": %.3f, \"physics_mean_ms\": %.3f, "
        "\"frame_to_physics\": %.2f, \"most_members\": %d, \"members_left\": %d, \"result\": \"%s\"}\n",
        levelsWon, chunks, generationMs, frameMs.size(), static_cast<double>(frameMs.size()) * FRAME, mean,
        p99, physicsMean, physicsMean > 0.0 ? mean / physicsMean : 0.0, most, left,
        outcome.result != nullptr ? outcome.result : "none");
    std::fflush(stdout);
    Engine::Object::DestroyImmediate(&level);
    Engine::Object::DestroyImmediate(&outcome.GetGameObject());
    loop.Tick(FRAME);
}

} // namespace

int main(int argc, char** argv) {
    std::vector<int> levels;
    uint32_t seed = 1;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--seed") == 0 && i + 1 < argc) {
            seed = static_cast<uint32_t>(std::strtoul(argv[++i], nullptr, 10));
        } else {
            levels.push_back(std::max(0, std::atoi(argv[i])));
        }
    }
    if (levels.empty()) {
        levels = {0, 5, 15};
    }
    Engine::Log::SetMinimumLevel(Engine::LogLevel::Warning);
    Engine::Random::InitState(seed);
    BenchSession bench("level-bench");
    GameSession& session = bench.game;
    double& physicsMs = bench.physicsMs;
    Engine::GameObject::Create("EventManager").AddComponent<Tavrel::EventManager>();
    Engine::GameObject::Create("PointFight").AddComponent<Tavrel::PointFight>();
    Engine::Diagnostics problems;
    const Tavrel::TuningRecord* tuning = session.assets.LoadData<Tavrel::TuningRecord>(
        *Engine::AssetId::Parse("data:config/tuning"), problems);
    if (tuning == nullptr) {
        std::fprintf(stderr, "level_bench: %s\n", problems.ToString().c_str());
        return 1;
    }
    Engine::GameObject::Create("GameConfig").AddComponent<Tavrel::GameConfig>().SetTuning(tuning);
    for (const int levelsWon : levels) {
        PlayLevel(session, physicsMs, levelsWon);
    }
    return 0;
}
