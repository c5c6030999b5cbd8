// Towers frame: what a sky full of arrows costs, headless at fixed 60 fps steps, twice in one process
// on the towers-demo scene (its track, its archers, its tower), with the demo's script kept off the
// screen so that the player's crowd stands where the scene puts it:
//
//  - shooters: the crowd grown to `--members` (default 500) and every archer of the scene shooting
//    at it without pause, volleys sized so that about `--arrows` (default 500) arrows are in flight
//    at once (three calibration passes size the volley from the arrows seen in flight); the arrows
//    cannot kill (`_isDamage` off on the arrow template), so the crowd keeps its size;
//  - crowd: the crowd grown to `--crowd` (default 1,000) and no shooter started.
//
// A wide ground lies under the scene so that no member of a crowd that large standing still falls
// off the road. The arrows come from an object pool of the bench's own (it wakes last, so it serves every
// shot) with room for all of them, so the scene's object count stays flat: the line gives it where the
// measured frames begin and where they end. Both runs time the same number of frames (after a
// settling time): every whole frame (Loop::Tick: logic, routines, physics), mean and 99th
// percentile, and the physics step alone (the Loop's physics hook) averaged.
//
// Output: one JSON object per run and one with the ratios (shooters over crowd). Run by hand from
// a Release build:
//     taskset -c 3 build/release/bench/towers_bench [--members N] [--crowd N] [--arrows N] [--seed S]
#include "BenchSession.h"
#include "FrameStats.h"
#include "GameSession.h"

#include "engine/assets/AssetId.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/Random.h"
#include "engine/core/ReadContext.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/BoxCollider.h"
#include "game/Crowd/Crowd.h"
#include "game/Crowd/HumanCreator.h"
#include "game/Foundation/ObjectPool.h"
#include "game/Track/Arrow.h"
#include "game/Track/HumanEnemyArcher.h"
#include "game/Track/TowersDemo.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <typeindex>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr double FRAME = 1.0 / 60.0;
constexpr const char* ARROW = "template:track/arrow";
/// Seconds between volleys of every archer while the bench shoots.
constexpr float VOLLEY_DELAY = 0.25f;
/// Frames of the first volleys, whose arrows in flight size the volley for the measured frames.
constexpr int CALIBRATION_FRAMES = 120;
/// Passes of the calibration (each sizes the volley from the one before).
constexpr int CALIBRATION_PASSES = 3;
/// Frames after the crowd has grown (and after the calibration) before the measured frames.
constexpr int SETTLE_FRAMES = 90;
constexpr int MEASURED_FRAMES = 900;

/// Writes designer fields of a component as its data would (names and values as in a template).
void SetFields(Engine::Component& component, const nlohmann::json& fields) {
    const Engine::TypeInfo* type = Engine::TypeRegistry::Find(std::type_index(typeid(component)));
    if (type == nullptr) {
        std::fprintf(stderr, "towers_bench: %s is not registered\n", typeid(component).name());
        std::exit(1);
    }
    Engine::ReadContext context(
        "towers_bench", [](std::string_view, std::string_view pointer, std::string_view message) {
            std::fprintf(stderr, "towers_bench: %.*s: %.*s\n", static_cast<int>(pointer.size()),
                         pointer.data(), static_cast<int>(message.size()), message.data());
            std::exit(1);
        });
    type->ReadFields(type->SelfFromBase(&component), fields, context);
}

/// The arrows in flight: the copies of the bench's pool handed out now.
int InFlight(const MyUtilites::ObjectPool& pool) {
    int flying = 0;
    for (const MyUtilites::ObjectCache& cache : pool.caches) {
        for (const Engine::Ref<Engine::GameObject>& copy : cache.objects) {
            flying += copy && copy->IsActiveSelf() ? 1 : 0;
        }
    }
    return flying;
}

struct Run {
    std::vector<double> frameMs;
    double physicsMs = 0.0;
    int members = 0;
    int membersLeft = 0;
    int archers = 0;
    int volley = 0;
    double inFlightMean = 0.0;
    int inFlightMax = 0;
    int objectsStart = 0;
    int objectsEnd = 0;
};

Run Play(GameSession& session, double& physicsMs, bool shoot, int members, int arrows, uint32_t seed) {
    Engine::Random::InitState(seed);
    session.scenes.LoadScene("towers-demo");
    session.scenes.Flush();
    Engine::GameObject* holder = Engine::GameObject::Find("TowersDemo");
    Tavrel::TowersDemo* demo = holder != nullptr ? holder->GetComponent<Tavrel::TowersDemo>() : nullptr;
    Engine::GameObject* track = Engine::GameObject::Find("Track");
    if (demo == nullptr || track == nullptr || demo->Player() == nullptr) {
        std::fprintf(stderr, "towers_bench: the towers-demo scene has no TowersDemo, Track or crowd\n");
        std::exit(1);
    }
    demo->SetPlay(false);
    demo->SetPrintReport(false);

    // A pool with room for every arrow: made inactive so that its cache is set before it wakes.
    Engine::GameObject& poolObject = Engine::GameObject::Create("BenchPool");
    poolObject.SetActive(false);
    auto& pool = poolObject.AddComponent<MyUtilites::ObjectPool>();
    MyUtilites::ObjectCache cache;
    Engine::GameObject* arrowPrototype = session.templates.Load(*Engine::AssetId::Parse(ARROW));
    cache.template_.SetPrototype(arrowPrototype, *Engine::AssetId::Parse(ARROW));
    cache.cacheSize = std::max(64, arrows * 3);
    pool.caches.push_back(std::move(cache));
    poolObject.SetActive(true);

    // Ground under the whole scene: a crowd of 1,000 standing still is wider than the road, and
    // its outer members would fall off it (the game's crowds run, squeezed longer by the curbs).
    Engine::GameObject& ground = Engine::GameObject::Create("BenchGround");
    ground.SetLayer(Engine::Layers::NameToLayer("ROAD").value_or(0));
    ground.AddComponent<Engine::BoxCollider>(Engine::Vector3(80.0f, 4.0f, 200.0f),
                                             Engine::Vector3(0.0f, -2.0f, 40.0f));

    session.loop.Tick(FRAME); // the crowds' set-up
    Tavrel::Crowd& crowd = *demo->Player();
    crowd.AddHumanFormation(std::max(0, members - crowd.CountHuman()));
    Run run;
    run.members = crowd.CountHuman();
    const std::vector<Tavrel::HumanEnemyArcher*> archers =
        track->GetComponentsInChildren<Tavrel::HumanEnemyArcher>(true);
    run.archers = static_cast<int>(archers.size());
    const auto setVolley = [&](int volley) {
        run.volley = volley;
        for (Tavrel::HumanEnemyArcher* archer : archers) {
            SetFields(*archer, {{"_delayAttack", VOLLEY_DELAY}, {"_countAttack", volley}});
        }
    };
    if (shoot) {
        if (archers.empty()) {
            std::fprintf(stderr, "towers_bench: the towers-demo scene has no archer\n");
            std::exit(1);
        }
        // A first guess from a flight of about a second, then the arrows seen in flight correct it.
        setVolley(std::max(1, static_cast<int>(std::lround(arrows * VOLLEY_DELAY / run.archers))));
        for (Tavrel::HumanEnemyArcher* archer : archers) {
            archer->InitArcherAttak(&crowd);
        }
        for (int pass = 0; pass < CALIBRATION_PASSES; ++pass) {
            double seen = 0.0;
            for (int frame = 0; frame < CALIBRATION_FRAMES; ++frame) {
                session.loop.Tick(FRAME);
                seen += frame >= CALIBRATION_FRAMES / 2 ? InFlight(pool) : 0;
            }
            const double mean = seen / (CALIBRATION_FRAMES - CALIBRATION_FRAMES / 2);
            if (mean > 0.0) {
                setVolley(std::clamp(static_cast<int>(std::lround(run.volley * arrows / mean)), 1, 10000));
            }
        }
    }
    for (int frame = 0; frame < SETTLE_FRAMES; ++frame) {
        session.loop.Tick(FRAME);
    }

    physicsMs = 0.0;
    run.objectsStart = Engine::World::Current().GetObjectCount();
    double flying = 0.0;
    for (int frame = 0; frame < MEASURED_FRAMES; ++frame) {
        const Clock::time_point start = Clock::now();
        session.loop.Tick(FRAME);
        run.frameMs.push_back(Milliseconds(Clock::now() - start));
        const int now = InFlight(pool);
        flying += now;
        run.inFlightMax = std::max(run.inFlightMax, now);
    }
    run.objectsEnd = Engine::World::Current().GetObjectCount();
    run.physicsMs = physicsMs;
    run.inFlightMean = flying / MEASURED_FRAMES;
    run.membersLeft = crowd.CountHuman();
    return run;
}

void Print(const char* mode, const Run& run) {
    const FrameStats stats = FrameStats::Of(run.frameMs);
    std::printf("{\"mode\": \"%s\", \"frames\": %zu, \"frame_mean_ms\": %.3f, \"frame_p99_ms\": %.3f, "
                "\"physics_mean_ms\": %.3f, \"members\": %d, \"members_left\": %d, \"archers\": %d, "
                "\"volley\": %d, \"arrows_in_flight_mean\": %.1f, \"arrows_in_flight_max\": %d, "
                "\"objects_start\": %d, \"objects_end\": %d}\n",
                mode, run.frameMs.size(), stats.mean, stats.p99,
                run.frameMs.empty() ? 0.0 : run.physicsMs / static_cast<double>(run.frameMs.size()),
                run.members, run.membersLeft, run.archers, run.volley, run.inFlightMean, run.inFlightMax,
                run.objectsStart, run.objectsEnd);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv) {
    uint32_t seed = 1;
    int members = 500;
    int crowd = 1000;
    int arrows = 500;
    for (int i = 1; i + 1 < argc; i += 2) {
        const int value = std::atoi(argv[i + 1]);
        if (std::strcmp(argv[i], "--seed") == 0) {
            seed = static_cast<uint32_t>(std::strtoul(argv[i + 1], nullptr, 10));
        } else if (std::strcmp(argv[i], "--members") == 0) {
            members = std::clamp(value, 1, Tavrel::HumanCreator::MAX_MEMBERS);
        } else if (std::strcmp(argv[i], "--crowd") == 0) {
            crowd = std::clamp(value, 1, Tavrel::HumanCreator::MAX_MEMBERS);
        } else if (std::strcmp(argv[i], "--arrows") == 0) {
            arrows = std::clamp(value, 1, 5000);
        }
    }
    Engine::Log::SetMinimumLevel(Engine::LogLevel::Warning);
    BenchSession bench("towers-bench");
    GameSession& session = bench.game;
    double& physicsMs = bench.physicsMs;
    // Harmless arrows: every copy the pools make from now on cannot kill.
    Engine::GameObject* arrow = session.templates.Load(*Engine::AssetId::Parse(ARROW));
    Tavrel::Arrow* flight = arrow != nullptr ? arrow->GetComponent<Tavrel::Arrow>() : nullptr;
    if (flight == nullptr) {
        std::fprintf(stderr, "towers_bench: %s has no Arrow\n", ARROW);
        return 1;
    }
    SetFields(*flight, {{"_isDamage", false}});

    const Run shooters = Play(session, physicsMs, true, members, arrows, seed);
    Print("shooters", shooters);
    const Run still = Play(session, physicsMs, false, crowd, arrows, seed);
    Print("crowd", still);
    const FrameStats a = FrameStats::Of(shooters.frameMs);
    const FrameStats b = FrameStats::Of(still.frameMs);
    std::printf("{\"mean_ratio\": %.3f, \"p99_ratio\": %.3f, \"objects_added\": %d}\n",
                b.mean > 0.0 ? a.mean / b.mean : 0.0, b.p99 > 0.0 ? a.p99 / b.p99 : 0.0,
                shooters.objectsEnd - shooters.objectsStart);
    return 0;
}
