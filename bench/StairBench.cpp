// Stair frame: what the stair finale costs, headless at fixed 60 fps steps, twice in one process on
// the stair-demo scene with a crowd of `--members` (default 200):
//
//  - stair: the crowd runs onto the stair; every whole frame (Loop::Tick: logic, routines,
//    physics) is timed from the frame of its arrival at the foot (the trim, the pyramid's fill and
//    its target points happen there) up to the frame in which "WIN" is emitted; that frame, the
//    result's own work (the game manager's panels and save), is given apart as win_frame_ms;
//  - road: the same scene with the stair switched off and a long ground in its place, so that the
//    same crowd runs on plain road; as many frames are timed, starting at the same frame number.
//
// Output: one JSON object per run (frames, mean, 99th percentile, worst frame, the physics step
// alone averaged) and one with the ratios (stair over road; the worst stair frame over the road
// mean). Run by hand from a Release build:
//     taskset -c 3 build/release/bench/stair_bench [--members N] [--seed S]
#include "BenchSession.h"
#include "FrameStats.h"
#include "GameSession.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/physics/BoxCollider.h"
#include "game/Crowd/Crowd.h"
#include "game/Crowd/HumanCreator.h"
#include "game/Finale/EndPyramid.h"
#include "game/Finale/StairDemo.h"
#include "game/Foundation/GameEventType.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr double FRAME = 1.0 / 60.0;
/// Frames a run may take before it counts as stuck.
constexpr int MAX_FRAMES = 20000;

struct Run {
    std::vector<double> frameMs;
    double physicsMs = 0.0;
    int firstFrame = 0;
    int members = 0;
    double winFrameMs = 0.0;
};

Tavrel::StairDemo& LoadDemo(GameSession& session, uint32_t seed) {
    Engine::Random::InitState(seed);
    session.scenes.LoadScene("stair-demo");
    session.scenes.Flush();
    Engine::GameObject* holder = Engine::GameObject::Find("StairDemo");
    Tavrel::StairDemo* demo = holder != nullptr ? holder->GetComponent<Tavrel::StairDemo>() : nullptr;
    if (demo == nullptr || demo->Stair() == nullptr || demo->Player() == nullptr) {
        std::fprintf(stderr, "stair_bench: the stair-demo scene has no StairDemo, stair or crowd\n");
        std::exit(1);
    }
    demo->SetPrintReport(false);
    return *demo;
}

Run Climb(GameSession& session, double& physicsMs, uint32_t seed) {
    Tavrel::StairDemo& demo = LoadDemo(session, seed);
    const Tavrel::EndPyramid& stair = *demo.Stair();
    Run run;
    int frame = 0;
    for (; frame < MAX_FRAMES && stair.ArrivedCrowd() == nullptr; ++frame) {
        physicsMs = 0.0;
        const BenchClock::time_point start = BenchClock::now();
        session.loop.Tick(FRAME);
        if (stair.ArrivedCrowd() != nullptr) {
            run.frameMs.push_back(Milliseconds(BenchClock::now() - start)); // the arrival's frame
            run.physicsMs = physicsMs;
        }
    }
    run.firstFrame = frame - 1;
    run.members = stair.ArrivedMembers();
    for (; frame < MAX_FRAMES && demo.Events().Count(Tavrel::GameEventType::WIN) == 0; ++frame) {
        physicsMs = 0.0;
        const BenchClock::time_point start = BenchClock::now();
        session.loop.Tick(FRAME);
        const double ms = Milliseconds(BenchClock::now() - start);
        if (demo.Events().Count(Tavrel::GameEventType::WIN) > 0) {
            run.winFrameMs = ms; // the result's own work (panels, the save), not the climb's
        } else {
            run.frameMs.push_back(ms);
            run.physicsMs += physicsMs;
        }
    }
    if (frame >= MAX_FRAMES) {
        std::fprintf(stderr, "stair_bench: the climb did not end in %d frames\n", MAX_FRAMES);
        std::exit(1);
    }
    return run;
}

Run Road(GameSession& session, double& physicsMs, uint32_t seed, int firstFrame, size_t frames) {
    Tavrel::StairDemo& demo = LoadDemo(session, seed);
    Engine::GameObject* stairTile = Engine::GameObject::Find("Stair");
    if (stairTile == nullptr) {
        std::fprintf(stderr, "stair_bench: the stair-demo scene has no Stair object\n");
        std::exit(1);
    }
    stairTile->SetActive(false);
    Engine::GameObject& ground = Engine::GameObject::Create("BenchRoad");
    ground.SetLayer(Engine::Layers::NameToLayer("ROAD").value_or(0));
    ground.AddComponent<Engine::BoxCollider>(Engine::Vector3(7.0f, 4.0f, 2000.0f),
                                             Engine::Vector3(0.0f, -2.0f, 990.0f));
    for (int frame = 0; frame < firstFrame; ++frame) {
        session.loop.Tick(FRAME);
    }
    Run run;
    run.firstFrame = firstFrame;
    run.members = demo.Player() != nullptr ? demo.Player()->CountHuman() : 0;
    physicsMs = 0.0;
    for (size_t frame = 0; frame < frames; ++frame) {
        const BenchClock::time_point start = BenchClock::now();
        session.loop.Tick(FRAME);
        run.frameMs.push_back(Milliseconds(BenchClock::now() - start));
    }
    run.physicsMs = physicsMs;
    return run;
}

void Print(const char* mode, const Run& run) {
    const FrameStats stats = FrameStats::Of(run.frameMs);
    const double worst =
        run.frameMs.empty() ? 0.0 : *std::max_element(run.frameMs.begin(), run.frameMs.end());
    std::printf(
        "{\"mode\": \"%s\", \"first_frame\": %d, \"frames\": %zu, \"members\": %d, \"frame_mean_ms\": %.3f, "
        "\"frame_p99_ms\": %.3f, \"frame_max_ms\": %.3f, \"first_frame_ms\": %.3f, \"physics_mean_ms\": "
        "%.3f, \"win_frame_ms\": %.3f}\n",
        mode, run.firstFrame, run.frameMs.size(), run.members, stats.mean, stats.p99, worst,
        run.frameMs.empty() ? 0.0 : run.frameMs.front(),
        run.frameMs.empty() ? 0.0 : run.physicsMs / static_cast<double>(run.frameMs.size()), run.winFrameMs);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv) {
    uint32_t seed = 1;
    int members = 200;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--seed") == 0) {
            seed = static_cast<uint32_t>(std::strtoul(argv[i + 1], nullptr, 10));
        } else if (std::strcmp(argv[i], "--members") == 0) {
            members = std::clamp(std::atoi(argv[i + 1]), 1, Tavrel::HumanCreator::MAX_MEMBERS);
        }
    }
    Engine::Log::SetMinimumLevel(Engine::LogLevel::Error);
    BenchSession bench("stair-bench");
    Engine::Application::SetSceneArgument("members", std::to_string(members));
    const Run stair = Climb(bench.game, bench.physicsMs, seed);
    Print("stair", stair);
    const Run road = Road(bench.game, bench.physicsMs, seed, stair.firstFrame, stair.frameMs.size());
    Print("road", road);
    const FrameStats a = FrameStats::Of(stair.frameMs);
    const FrameStats b = FrameStats::Of(road.frameMs);
    const double worst =
        stair.frameMs.empty() ? 0.0 : *std::max_element(stair.frameMs.begin(), stair.frameMs.end());
    std::printf("{\"mean_ratio\": %.3f, \"p99_ratio\": %.3f, \"worst_over_road_mean\": %.3f, "
                "\"arrival_over_road_mean\": %.3f}\n",
                b.mean > 0.0 ? a.mean / b.mean : 0.0, b.p99 > 0.0 ? a.p99 / b.p99 : 0.0,
                b.mean > 0.0 ? worst / b.mean : 0.0,
                b.mean > 0.0 && !stair.frameMs.empty() ? stair.frameMs.front() / b.mean : 0.0);
    Engine::Application::ClearSceneArguments();
    return 0;
}
