// A fight of 1,000 members against 1,000, headless: whole frames (logic, routines, physics) of the
// game's own crowds, members and templates, as the crowd-demo scene plays them.
//
// The player's crowd (template:crowd/crowd_player, with the steering and end-of-crowd components
// a level gives it) stands at the origin on a wide road, an enemy crowd in hexagon formation
// (template:crowd/crowd_enemy_hexagon) ahead of it; both are filled to 1,000 members by their
// spawners. The enemy's contact volume stays as the template has it: a crowd this size reaches
// past it, so the fight starts member against member. On "TAP_TO_PLAY" the player's crowd runs at
// the enemy; frames are timed from the first contact ("FIRST_CONTACT_WITH_ENEMY") to 2 s after the
// end of a crowd was announced. Within the same frames the physics step alone is timed (the Loop's
// physics hook), so the ratio of a frame to its physics shows what the game's logic adds. Before
// the contact, while both crowds run without deaths, the heap allocations of each frame are
// counted (after a warm-up).
//
// Output: one JSON object. Run by hand from a Release build on one core:
//     taskset -c 3 build/release/bench/crowd_fight_bench [members]
// Results are recorded in docs/PERFORMANCE.md.
#include "AllocationCounter.h"
#include "FrameStats.h"
#include "GameSession.h"

#include "engine/assets/AssetId.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "game/Crowd/BoundsControllerChecker.h"
#include "game/Crowd/Controller.h"
#include "game/Crowd/Crowd.h"
#include "game/Crowd/EnemyAllDestroy.h"
#include "game/Crowd/Human.h"
#include "game/Crowd/PlayerAllDestroy.h"
#include "game/Crowd/PointFight.h"
#include "game/Foundation/EventManager.h"
#include "game/Foundation/GameEventType.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <numeric>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr double FRAME = 1.0 / 60.0;
constexpr int WARM_UP_FRAMES = 30;
constexpr int QUIET_FRAMES = 60; // frames counted for allocations, all before the contact
constexpr double AFTER_FIGHT = 2.0;
constexpr int MAX_FRAMES = 60 * 120;

double Milliseconds(Clock::duration duration) {
    return std::chrono::duration<double, std::milli>(duration).count();
}

Tavrel::Crowd* SpawnCrowd(const char* templateId, const Engine::Vector3& position) {
    Engine::GameObject* prototype =
        Engine::TemplateLibrary::Current().Load(*Engine::AssetId::Parse(templateId));
    if (prototype == nullptr) {
        std::fprintf(stderr, "crowd_fight_bench: %s cannot be loaded\n", templateId);
        return nullptr;
    }
    Engine::GameObject& copy = Engine::Object::Instantiate(*prototype, position, Engine::QUATERNION_IDENTITY);
    return copy.GetComponent<Tavrel::Crowd>();
}

struct Listener final : Engine::Component {
    bool contact = false;
    bool ended = false;
    void OnEnable() override {
        using T = Tavrel::GameEventType;
        Tavrel::EventManager::StartListening(T::FIRST_CONTACT_WITH_ENEMY,
                                             Tavrel::EventListener::Of<&Listener::OnContact>(this));
        Tavrel::EventManager::StartListening(T::ALL_HUMAN_IN_CROWD_ENEMY_DESTROY,
                                             Tavrel::EventListener::Of<&Listener::OnEnd>(this));
        Tavrel::EventManager::StartListening(T::ALL_HUMAN_IN_CROWD_PALYER_DESTROY,
                                             Tavrel::EventListener::Of<&Listener::OnEnd>(this));
    }
    void OnContact(const Tavrel::EventArg&) { contact = true; }
    void OnEnd(const Tavrel::EventArg&) { ended = true; }
};

} // namespace

int main(int argc, char** argv) {
    const int members = argc > 1 ? std::max(1, std::atoi(argv[1])) : 1000;
    Engine::Log::SetMinimumLevel(Engine::LogLevel::Warning);
    Engine::Random::InitState(1);
    GameSession session({VORNLY_DATA_DIR, VORNLY_GENERATED_ART_DIR});
    Engine::Loop& loop = session.loop;

    double physicsMs = 0.0;
    loop.SetPhysicsHook([&](float step) {
        const Clock::time_point start = Clock::now();
        session.physics.Step(step);
        physicsMs += Milliseconds(Clock::now() - start);
    });

    Engine::Prefs::Open(std::filesystem::temp_directory_path() / "vornly-crowd-fight-bench");
    Engine::GameObject::Create("EventManager").AddComponent<Tavrel::EventManager>();
    Engine::GameObject& road = Engine::GameObject::Create("Road");
    road.SetLayer(Engine::Layers::NameToLayer("ROAD").value_or(0));
    road.AddComponent<Engine::BoxCollider>(Engine::Vector3(60.0f, 1.0f, 400.0f),
                                           Engine::Vector3(0.0f, -0.5f, 150.0f));
    Engine::GameObject::Create("PointFight").AddComponent<Tavrel::PointFight>();
    Listener& listener = Engine::GameObject::Create("Listener").AddComponent<Listener>();
    const Engine::Ref<Tavrel::Crowd> player(SpawnCrowd("template:crowd/crowd_player", {0.0f, 0.0f, 0.0f}));
    const Engine::Ref<Tavrel::Crowd> enemy(
        SpawnCrowd("template:crowd/crowd_enemy_hexagon", {0.0f, 0.0f, 40.0f}));
    if (!player || !enemy) {
        return 1;
    }
    Engine::GameObject& playerObject = player->GetGameObject();
    playerObject.AddComponent<Tavrel::BoundsControllerChecker>();
    playerObject.AddComponent<Tavrel::Controller>().SetCrowd(player.Get());
    playerObject.AddComponent<Tavrel::PlayerAllDestroy>();
    enemy->GetGameObject().AddComponent<Tavrel::EnemyAllDestroy>();
    loop.Tick(FRAME); // set-up of both crowds
    player->AddHumanFormation(members - player->CountHuman());
    enemy->AddHumanFormation(members - enemy->CountHuman());
    const int playerStart = player->CountHuman();
    const int enemyStart = enemy->CountHuman();
    if (playerStart == 0 || enemyStart == 0) {
        std::fprintf(stderr, "crowd_fight_bench: the crowds have no members (is the generated art built?)\n");
        return 1;
    }

    Tavrel::EventManager::EmitEvent(Tavrel::GameEventType::TAP_TO_PLAY);
    for (int frame = 0; frame < WARM_UP_FRAMES; ++frame) {
        loop.Tick(FRAME);
    }
    uint64_t allocations = 0;
    int quietFrames = 0;
    for (; quietFrames < QUIET_FRAMES && !listener.contact; ++quietFrames) {
        const uint64_t before = AllocationCounter::Count();
        loop.Tick(FRAME);
        allocations += AllocationCounter::Count() - before;
    }
    int frames = 0;
    while (!listener.contact && frames++ < MAX_FRAMES) {
        loop.Tick(FRAME);
    }

    std::vector<double> frameMs;
    physicsMs = 0.0;
    double sinceEnd = -1.0;
    while (sinceEnd < AFTER_FIGHT && static_cast<int>(frameMs.size()) < MAX_FRAMES) {
        const Clock::time_point start = Clock::now();
        loop.Tick(FRAME);
        frameMs.push_back(Milliseconds(Clock::now() - start));
        if (listener.ended) {
            sinceEnd = sinceEnd < 0.0 ? 0.0 : sinceEnd + FRAME;
        }
    }

    const FrameStats stats = FrameStats::Of(frameMs);
    const double mean = stats.mean;
    const double p99 = stats.p99;
    const double physicsMean = physicsMs / static_cast<double>(frameMs.size());
    std::printf(
        "{\"members\": [%d, %d], \"fight_frames\": %zu, \"frame_mean_ms\": %.3f, \"frame_p99_ms\": %.3f, "
        "\"physics_mean_ms\": %.3f, \"frame_to_physics\": %.2f, \"allocations_per_quiet_frame\": %.2f, "
        "\"quiet_frames\": %d, \"player_left\": %d, \"enemy_left\": %d, \"fight_ended\": %s}\n",
        playerStart, enemyStart, frameMs.size(), mean, p99, physicsMean, mean / physicsMean,
        quietFrames > 0 ? static_cast<double>(allocations) / quietFrames : 0.0, quietFrames,
        player ? player->CountHuman() : 0, enemy ? enemy->CountHuman() : 0,
        listener.ended ? "true" : "false");
    return 0;
}
