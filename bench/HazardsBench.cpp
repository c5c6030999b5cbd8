// Hazards frame: the hazards-demo gallery (every hazard template the scene lists, the lava floor)
// run through by an immune crowd, headless at fixed 60 fps steps, twice in one process:
//
//  - acting: the hazards as shipped; every one starts when the crowd reaches it (sensor, plate,
//    a hammer from the start), and keeps acting for the rest of the run;
//  - idle: the same scene with the hazards never started (every action sensor and plate switched
//    off, every animator under a hammer switched off before it first runs).
//
// The crowd is the scene's (120 members) grown to `--members` (default 300) in its first frame,
// steered by the scene's own scripted finger. Its members are immune: the member template's
// HumanPlayer is swapped for BenchImmuneHuman, which ignores KillFight, arrows and PitFall, and
// its body is held at the road's height without gravity, so the kill volumes, pits and ramps
// still test every contact (and the ledger still counts the first touch of each member) but the
// crowd keeps its size; the line says how many are left.
//
// Both runs play the same number of frames (those the acting run needs to carry the crowd to the
// last gallery tile, the scene's run-out into the lava). Measured over the steady frames (from half a second
// after the crowd has grown to the end): every whole frame (Loop::Tick: logic, routines, physics), mean and
// 99th percentile, and the allocations of each; the physics step alone (the Loop's physics hook) is averaged
// over every frame.
//
// Output: one JSON object per run and one with the ratios. With HAZARDS_BENCH_TRACE set, every
// steady frame that allocates is named on standard error (to find what allocates). Run by hand from a Release
// build:
//     taskset -c 3 build/release/bench/hazards_bench [--members N] [--seed S]
#include "AllocationCounter.h"
#include "BenchSession.h"
#include "FrameStats.h"
#include "GameSession.h"

#include "engine/anim/Animator.h"
#include "engine/assets/AssetId.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/Random.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/RigidbodyConstraints.h"
#include "game/Crowd/Crowd.h"
#include "game/Crowd/Human.h"
#include "game/Crowd/HumanPlayer.h"
#include "game/Crowd/HumanReflect.h"
#include "game/Track/HazardsDemo.h"
#include "game/Track/ObstacleAction.h"
#include "game/Track/TriggerObstacleAction.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr double FRAME = 1.0 / 60.0;
constexpr int MAX_FRAMES = 60 * 300;
/// Frames after the crowd has grown before the steady frames begin (the new members settle).
constexpr int SETTLE_FRAMES = 30;

/// A player member no hazard can take: kill volumes, arrows and pits find it and let it be.
class ImmuneHuman final : public Tavrel::Human {
public:
    ImmuneHuman() = default;
    explicit ImmuneHuman(const Tavrel::Human& other) : Tavrel::Human(other) {}

    void KillFight() override {}
    void CollisionArrow() override {}
    void PitFall() override {}

    static void Reflect(Engine::TypeBuilder<ImmuneHuman>& type) { ReflectHuman(type); }
};

/// Makes every later member of the player's crowds immune.
bool MakeMembersImmune(Engine::TemplateLibrary& templates) {
    Engine::GameObject* member = templates.Load(*Engine::AssetId::Parse("template:crowd/human_player"));
    Tavrel::HumanPlayer* player = member != nullptr ? member->GetComponent<Tavrel::HumanPlayer>() : nullptr;
    if (player == nullptr) {
        return false;
    }
    member->AddComponent(std::make_unique<ImmuneHuman>(*player));
    Engine::Object::DestroyImmediate(player);
    // Held at the road's height with no gravity: a pit's trigger still finds the member (and
    // releases its constraints), but it does not drop through the hole onto the kill floor there.
    if (Engine::Rigidbody* body = member->GetComponent<Engine::Rigidbody>()) {
        body->SetUseGravity(false);
        body->SetConstraints(Engine::RigidbodyConstraints::FreezeRotation |
                             Engine::RigidbodyConstraints::FreezePositionY);
    }
    return true;
}

/// Switches off everything that would start a hazard.
void KeepIdle(const Tavrel::HazardsDemo& demo, const Engine::GameObject& track) {
    for (const Tavrel::HazardsDemo::Hazard& hazard : demo.Hazards()) {
        Engine::Component* component = hazard.component.Get();
        if (component == nullptr) {
            continue;
        }
        if (hazard.watch == Tavrel::HazardsDemo::Watch::Action) {
            if (Engine::Collider* sensor =
                    static_cast<Tavrel::ObstacleAction*>(component)->SensorFirstTouch()) {
                sensor->SetEnabled(false);
            }
        } else if (hazard.watch == Tavrel::HazardsDemo::Watch::Hammer) {
            for (Engine::Animator* animator :
                 component->GetGameObject().GetComponentsInChildren<Engine::Animator>(true)) {
                animator->SetEnabled(false);
            }
        }
    }
    for (Tavrel::TriggerObstacleAction* plate :
         track.GetComponentsInChildren<Tavrel::TriggerObstacleAction>(true)) {
        if (Engine::Collider* coll = plate->Coll()) {
            coll->SetEnabled(false);
        }
    }
}

/// Actions started and plates pressed so far.
int Starts(const Tavrel::HazardsDemo& demo, const std::vector<Tavrel::TriggerObstacleAction*>& plates) {
    int starts = 0;
    for (const Tavrel::HazardsDemo::Hazard& hazard : demo.Hazards()) {
        if (hazard.watch == Tavrel::HazardsDemo::Watch::Action && hazard.component) {
            starts += static_cast<const Tavrel::ObstacleAction*>(hazard.component.Get())->ActionsStarted();
        }
    }
    for (const Tavrel::TriggerObstacleAction* plate : plates) {
        starts += plate->IsPressed() ? 1 : 0;
    }
    return starts;
}

struct Run {
    int frames = 0;              // every frame played
    std::vector<double> frameMs; // the steady ones
    std::vector<double> quietMs; // the quiet ones among them
    double physicsMs = 0.0;
    uint64_t steadyAllocations = 0;
    int steadyFrames = 0;
    int framesAllocating = 0;
    int firstAllocatingFrame = -1;
    // Steady frames in which something happened once: a hazard started (its routines are made),
    // a plate was pressed or a member left the crowd (a death, a fall). The rest are quiet.
    int eventFrames = 0;
    uint64_t eventAllocations = 0;
    uint64_t quietAllocations = 0;
    int quietFramesAllocating = 0;
    int firstQuietAllocatingFrame = -1;
    int members = 0;
    int membersLeft = 0;
    int hazards = 0;
    int acting = 0;
};

Run Play(GameSession& session, double& physicsMs, bool idle, int members, int frames, uint32_t seed) {
    Engine::Random::InitState(seed);
    session.scenes.LoadScene("hazards-demo");
    session.scenes.Flush();
    Engine::GameObject* holder = Engine::GameObject::Find("HazardsDemo");
    Tavrel::HazardsDemo* demo = holder != nullptr ? holder->GetComponent<Tavrel::HazardsDemo>() : nullptr;
    Engine::GameObject* track = Engine::GameObject::Find("Track");
    if (demo == nullptr || track == nullptr || demo->Player() == nullptr) {
        std::fprintf(stderr, "hazards_bench: the hazards-demo scene has no HazardsDemo, Track or crowd\n");
        std::exit(1);
    }
    demo->Build();
    demo->SetPrintReport(false);
    if (idle) {
        KeepIdle(*demo, *track);
    }
    Tavrel::Crowd& crowd = *demo->Player();
    const std::vector<Tavrel::TriggerObstacleAction*> plates =
        track->GetComponentsInChildren<Tavrel::TriggerObstacleAction>(true);

    Run run;
    physicsMs = 0.0;
    const bool trace = std::getenv("HAZARDS_BENCH_TRACE") != nullptr;
    bool grown = false;
    int grownAt = -1;
    // The run ends where the last tile, the run-out into the lava, begins: the gallery's hazards
    // are behind the crowd then.
    const float end = demo->Tiles().empty() ? 0.0f : demo->Tiles().back().zStart;
    for (int frame = 0;
         frame < frames || (frames < 0 && crowd.GetTransform().GetPosition().z < end && frame < MAX_FRAMES);
         ++frame) {
        if (!grown && crowd.CountHuman() > 0) {
            crowd.AddHumanFormation(std::max(0, members - crowd.CountHuman()));
            grown = true;
            grownAt = frame;
        }
        const bool steady = grown && frame >= grownAt + SETTLE_FRAMES;
        const int startsBefore = Starts(*demo, plates);
        const int countBefore = crowd.CountHuman();
        const uint64_t allocationsBefore = AllocationCounter::Count();
        const Clock::time_point start = Clock::now();
        session.loop.Tick(FRAME);
        const double ms = Milliseconds(Clock::now() - start);
        const uint64_t allocations = AllocationCounter::Count() - allocationsBefore;
        ++run.frames;
        if (steady) {
            run.frameMs.push_back(ms);
            ++run.steadyFrames;
            run.steadyAllocations += allocations;
            if (allocations > 0) {
                ++run.framesAllocating;
                run.firstAllocatingFrame = run.firstAllocatingFrame < 0 ? frame : run.firstAllocatingFrame;
            }
            if (Starts(*demo, plates) != startsBefore || crowd.CountHuman() != countBefore) {
                if (trace) {
                    std::fprintf(stderr,
                                 "hazards_bench: event frame %d (starts %d -> %d) made %llu allocations\n",
                                 frame, startsBefore, Starts(*demo, plates),
                                 static_cast<unsigned long long>(allocations));
                }
                ++run.eventFrames;
                run.eventAllocations += allocations;
            } else {
                run.quietMs.push_back(ms);
                run.quietAllocations += allocations;
                if (allocations > 0) {
                    if (trace) {
                        std::fprintf(stderr, "hazards_bench: quiet frame %d made %llu allocations\n", frame,
                                     static_cast<unsigned long long>(allocations));
                    }
                    ++run.quietFramesAllocating;
                    run.firstQuietAllocatingFrame =
                        run.firstQuietAllocatingFrame < 0 ? frame : run.firstQuietAllocatingFrame;
                }
            }
        }
        if (grown && frame == grownAt + 1) {
            run.members = crowd.CountHuman();
        }
    }
    run.physicsMs = physicsMs; // over every frame
    run.membersLeft = crowd.CountHuman();
    for (const Tavrel::HazardsDemo::Hazard& hazard : demo->Hazards()) {
        if (hazard.watch != Tavrel::HazardsDemo::Watch::Passive) {
            ++run.hazards;
            run.acting += hazard.acted ? 1 : 0;
        }
    }
    return run;
}

void Print(const char* mode, const Run& run) {
    const FrameStats stats = FrameStats::Of(run.frameMs);
    const FrameStats quiet = FrameStats::Of(run.quietMs);
    const double frames = static_cast<double>(run.frames);
    std::printf("{\"mode\": \"%s\", \"frames\": %d, \"frame_mean_ms\": %.3f, \"frame_p99_ms\": %.3f, "
                "\"quiet_p99_ms\": %.3f, "
                "\"physics_mean_ms\": %.3f, \"members\": %d, \"members_left\": %d, \"hazards_acting\": %d, "
                "\"hazards_watched\": %d, \"steady_frames\": %d, \"steady_allocations\": %llu, "
                "\"steady_frames_allocating\": %d, \"first_allocating_frame\": %d, \"event_frames\": %d, "
                "\"event_allocations\": %llu, \"quiet_allocations\": %llu, \"quiet_frames_allocating\": %d, "
                "\"first_quiet_allocating_frame\": %d}\n",
                mode, run.frames, stats.mean, stats.p99, quiet.p99, frames > 0 ? run.physicsMs / frames : 0.0,
                run.members, run.membersLeft, run.acting, run.hazards, run.steadyFrames,
                static_cast<unsigned long long>(run.steadyAllocations), run.framesAllocating,
                run.firstAllocatingFrame, run.eventFrames,
                static_cast<unsigned long long>(run.eventAllocations),
                static_cast<unsigned long long>(run.quietAllocations), run.quietFramesAllocating,
                run.firstQuietAllocatingFrame);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv) {
    uint32_t seed = 1;
    int members = 300;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--seed") == 0) {
            seed = static_cast<uint32_t>(std::strtoul(argv[i + 1], nullptr, 10));
        } else if (std::strcmp(argv[i], "--members") == 0) {
            members = std::clamp(std::atoi(argv[i + 1]), 1, Tavrel::Crowd::MAX_COUNT_FROM_DATA * 2);
        }
    }
    Engine::Log::SetMinimumLevel(Engine::LogLevel::Warning);
    BenchSession bench("hazards-bench");
    GameSession& session = bench.game;
    double& physicsMs = bench.physicsMs;
    Engine::TypeRegistry::RegisterComponent<ImmuneHuman>("BenchImmuneHuman");
    if (!MakeMembersImmune(session.templates)) {
        std::fprintf(stderr,
                     "hazards_bench: template:crowd/human_player has no HumanPlayer to make immune\n");
        return 1;
    }

    const Run acting = Play(session, physicsMs, false, members, -1, seed);
    Print("acting", acting);
    const Run idle = Play(session, physicsMs, true, members, acting.frames, seed);
    Print("idle", idle);
    const FrameStats a = FrameStats::Of(acting.frameMs);
    const FrameStats b = FrameStats::Of(idle.frameMs);
    std::printf("{\"mean_ratio\": %.3f, \"p99_ratio\": %.3f, \"steady_allocations_added\": %lld}\n",
                b.mean > 0.0 ? a.mean / b.mean : 0.0, b.p99 > 0.0 ? a.p99 / b.p99 : 0.0,
                static_cast<long long>(acting.steadyAllocations) -
                    static_cast<long long>(idle.steadyAllocations));
    return 0;
}
