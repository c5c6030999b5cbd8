// The engine's frame against the same work as a plain loop over structs.
//
// Each of 5,000 members steers toward a target every frame (as a crowd member does) and runs a
// timed routine on a reused WaitForSeconds at its own phase; every frame 50 routines stop and 50
// start. The plain version keeps the same state in an array of structs and a countdown per
// member. Reported: time per frame of each, their ratio (of the medians when run with
// --benchmark_repetitions), and allocations per steady frame.
#include "AllocationCounter.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Loop.h"
#include "engine/core/Transform.h"
#include "engine/core/VectorMath.h"
#include "engine/core/WaitForSeconds.h"
#include "engine/core/World.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {

// With 50 restarts a frame over 5,000 members, the restart index comes back to the same member
// after 100 frames.
constexpr int MEMBERS = 5000;
constexpr int RESTARTS_PER_FRAME = 50;
constexpr float FRAME = 1.0f / 60.0f;

using Engine::Vector3;

// The shared per-member work: steer toward the target with drag, then integrate.
inline void Steer(Vector3& position, Vector3& velocity, const Vector3& target, float dt) {
    const Vector3 toTarget = target - position;
    const Vector3 force = Engine::VectorMath::Normalize(toTarget) * 15.0f;
    velocity += (force - velocity * 3.5f) * dt;
    position += velocity * dt;
}

// Gives seven periods by index: 0.15 s at index 0, about 0.236 s at index 6, and 0.15 s again at
// index 7. All are longer than a frame.
float PeriodOf(int index) {
    return 0.15f + 0.1f * static_cast<float>(index % 7) / 7.0f;
}

class Member : public Engine::Component {
public:
    Vector3 velocity{0.0f};
    Vector3 target{0.0f, 0.0f, 10.0f};
    int beats = 0;
    float period = 0.2f;
    Engine::RoutineHandle heartbeat;

    void Update() override {
        Vector3 position = GetTransform().GetLocalPosition();
        Steer(position, velocity, target, FRAME);
        GetTransform().SetLocalPosition(position);
    }

    Engine::Routine Heartbeat() {
        // The wait lives in the coroutine's own state, so each pass of the endless loop awaits the
        // same object. The period must be set before the routine starts.
        Engine::WaitForSeconds wait(period);
        while (true) {
            co_await wait;
            ++beats;
        }
    }
};

struct PlainMember {
    Vector3 position{0.0f};
    Vector3 velocity{0.0f};
    Vector3 target{0.0f, 0.0f, 10.0f};
    float period = 0.2f;
    float timer = 0.2f;
    int beats = 0;
};

// Filled by the reporter and read by main after the run, keyed by benchmark name.
std::map<std::string, double>& Results() {
    static std::map<std::string, double> results;
    return results;
}

void EngineFrame(benchmark::State& state) {
    Engine::World world;
    Engine::Loop loop(world);
    std::vector<Member*> members;
    members.reserve(MEMBERS);
    for (int i = 0; i < MEMBERS; ++i) {
        auto& object = Engine::GameObject::Create("Member");
        object.GetTransform().SetLocalPosition(
            {static_cast<float>(i % 50) * 0.5f, 0.0f, static_cast<float>(i / 50) * 0.5f});
        Member& member = object.AddComponent<Member>();
        member.period = PeriodOf(i);
        members.push_back(&member);
    }
    // Stagger the phases: start the routines over a spread of frames.
    for (int i = 0; i < MEMBERS; ++i) {
        members[i]->heartbeat = members[i]->StartRoutine(members[i]->Heartbeat());
        // Ticks once per 500 members, ten times in all, so the first group is ahead of the last
        // when the warm-up begins.
        if (i % 500 == 499) {
            loop.Tick(FRAME);
        }
    }
    int restart = 0;
    auto frame = [&] {
        for (int r = 0; r < RESTARTS_PER_FRAME; ++r) {
            Member& member = *members[static_cast<size_t>(restart)];
            // Stop comes before the handle is overwritten; otherwise the old routine would keep
            // running beside the new one and its handle would be lost.
            member.StopRoutine(member.heartbeat);
            member.heartbeat = member.StartRoutine(member.Heartbeat());
            restart = (restart + 1) % MEMBERS;
        }
        loop.Tick(FRAME);
    };
    // 120 frames make 6,000 restarts, so every member has been restarted at least once before
    // counting begins. The timed loop has not started yet, so none of this is measured.
    for (int warm = 0; warm < 120; ++warm) {
        frame();
    }
    const uint64_t before = AllocationCounter::Count();
    int64_t frames = 0;
    for (auto _ : state) {
        frame();
        ++frames;
    }
    // Taken before the counters below are filled, so their own allocations stay out of the figure.
    const uint64_t allocations = AllocationCounter::Count() - before;
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
    state.counters["routines"] = world.Routines().Count();
    benchmark::DoNotOptimize(members[0]->beats);
}

void PlainFrame(benchmark::State& state) {
    std::vector<PlainMember> members(MEMBERS);
    for (int i = 0; i < MEMBERS; ++i) {
        members[i].position = {static_cast<float>(i % 50) * 0.5f, 0.0f, static_cast<float>(i / 50) * 0.5f};
        members[i].period = PeriodOf(i);
        // Matches the engine's staggered start: members 0 to 499 get no delay, members 4,500 to
        // 4,999 get nine frames.
        members[i].timer = members[i].period + static_cast<float>(i / 500) * FRAME;
    }
    int restart = 0;
    for (auto _ : state) {
        for (int r = 0; r < RESTARTS_PER_FRAME; ++r) {
            // Refilling the countdown stands for stopping and starting a routine.
            members[static_cast<size_t>(restart)].timer = members[static_cast<size_t>(restart)].period;
            restart = (restart + 1) % MEMBERS;
        }
        for (PlainMember& member : members) {
            Steer(member.position, member.velocity, member.target, FRAME);
        }
        for (PlainMember& member : members) {
            member.timer -= FRAME;
            if (member.timer <= 0.0f) {
                ++member.beats;
                // Adding the period keeps the overshoot: a timer at -0.005 with a period of 0.2
                // becomes 0.195, so beats do not drift.
                member.timer += member.period;
            }
        }
        // Makes the compiler treat memory as read here, so each frame's writes must really happen.
        benchmark::ClobberMemory();
    }
    benchmark::DoNotOptimize(members[0].beats);
}

// Keeps each benchmark's time per frame: the plain run's, or with --benchmark_repetitions the
// median of the repetitions (never the last repetition's, which a busy moment can skew).
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            const bool plain = run.run_type == Run::RT_Iteration && run.repetitions <= 1;
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            if (!run.error_occurred && (plain || median)) {
                Results()[run.run_name.function_name] = run.GetAdjustedRealTime();
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }
};

} // namespace

// Both use the same unit, which the ratio in main relies on. Adding arguments would change the
// reported names and main's lookups would miss.
BENCHMARK(EngineFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(PlainFrame)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const auto& results = Results();
    // A command-line filter can leave either benchmark out, and then no ratio is printed.
    if (results.count("EngineFrame") != 0 && results.count("PlainFrame") != 0) {
        std::printf("engine frame / plain loop: %.2fx (goal: at most 3x)\n",
                    results.at("EngineFrame") / results.at("PlainFrame"));
    }
    benchmark::Shutdown();
    return 0;
}
