// Instantiating the player's crowd member template against building the same objects by hand.
//
// The member template is a root with stand-ins for a rigid body, two colliders, the member
// component (a few floats, a reference to its crowd outside the template, a curve) and a mesh
// animator that starts a timed routine when enabled and references the renderer inside the
// template, plus one child "Model" holding the renderer (mesh and material ids, a colour). The
// prototype is a dormant tree under an inactive holder, as the template library loads it. Each
// iteration makes 10,000 members and destroys them (last made first, as a crowd empties); the
// frame that follows (start queue, phase lists, freed memory) is outside the timing. Reported:
// time and allocations per member of each, and their ratio.
#include "AllocationCounter.h"

#include "engine/core/Component.h"
#include "engine/core/Curve.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiator.h"
#include "engine/core/Loop.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeBuilder.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/WaitForSeconds.h"
#include "engine/core/World.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {

// Divides the totals back to per-member figures in both RunRounds and RatioReporter, so the loops
// and the reports have to share this one constant.
constexpr int MEMBERS = 10000;
// Both ways of building set this layer on the root and on the "Model" child, so neither does less
// work than the other.
constexpr int MEMBER_LAYER = 8;
constexpr float FRAME = 1.0f / 60.0f;

using Engine::Vector3;

// --- Stand-ins for the components of a member -------------------------------------------------

class MeshRenderer : public Engine::Component {
public:
    std::string meshId;
    std::string materialId;
    Engine::Color color{1.0f};
    static void Reflect(Engine::TypeBuilder<MeshRenderer>& type) {
        // The string names identify the fields to the type system, and CheckCopy relies on meshId
        // reaching the copy.
        type.Field("meshId", &MeshRenderer::meshId)
            .Field("materialId", &MeshRenderer::materialId)
            .Field("color", &MeshRenderer::color);
    }
};

class Rigidbody : public Engine::Component {
public:
    float mass = 1.0f;
    float drag = 0.0f;
    float angularDrag = 0.05f;
    bool useGravity = true;
    bool isKinematic = false;
    int32_t constraints = 0;
    static void Reflect(Engine::TypeBuilder<Rigidbody>& type) {
        type.Field("mass", &Rigidbody::mass)
            .Field("drag", &Rigidbody::drag)
            .Field("angularDrag", &Rigidbody::angularDrag)
            .Field("useGravity", &Rigidbody::useGravity)
            .Field("isKinematic", &Rigidbody::isKinematic)
            .Field("constraints", &Rigidbody::constraints);
    }
};

class SphereCollider : public Engine::Component {
public:
    float radius = 0.5f;
    Vector3 center{0.0f};
    bool isTrigger = false;
    static void Reflect(Engine::TypeBuilder<SphereCollider>& type) {
        type.Field("radius", &SphereCollider::radius)
            .Field("center", &SphereCollider::center)
            .Field("isTrigger", &SphereCollider::isTrigger);
    }
};

class CapsuleCollider : public Engine::Component {
public:
    float radius = 0.5f;
    float height = 2.0f;
    Vector3 center{0.0f};
    int32_t direction = 1;
    static void Reflect(Engine::TypeBuilder<CapsuleCollider>& type) {
        type.Field("radius", &CapsuleCollider::radius)
            .Field("height", &CapsuleCollider::height)
            .Field("center", &CapsuleCollider::center)
            .Field("direction", &CapsuleCollider::direction);
    }
};

// Has no Reflect and is left out of RegisterStandIns, since it is never part of the template: one
// instance stands outside it and each member only refers to it.
class Crowd : public Engine::Component {};

class Member : public Engine::Component {
public:
    float speed = 5.0f;
    float forceFight = 20.0f;
    float radius = 0.3f;
    // Typed as the base Component, so Configure wraps the Crowd in a Ref<Component>. The target
    // lies outside the template, so a copy has to keep pointing at the same object.
    Engine::Ref<Engine::Component> crowd;
    Engine::Curve speedByDistance;
    static void Reflect(Engine::TypeBuilder<Member>& type) {
        type.Field("speed", &Member::speed)
            .Field("forceFight", &Member::forceFight)
            .Field("radius", &Member::radius)
            .Field("crowd", &Member::crowd)
            .Field("speedByDistance", &Member::speedByDistance);
    }
};

class MeshAnimator : public Engine::Component {
public:
    float frameRate = 30.0f;
    // Points at the renderer on the "Model" child. In a copy it has to lead to the copy's own
    // child, not back to the prototype's, which CheckCopy tests by comparing addresses.
    Engine::Ref<MeshRenderer> renderer;
    // Running state advanced by Animate, and the one field here not listed in Reflect.
    int frame = 0;

    // Gives every enabled member a running coroutine, so starting and tearing down a routine is
    // part of the cost measured in both benchmarks.
    void OnEnable() override { StartRoutine(Animate()); }

    static void Reflect(Engine::TypeBuilder<MeshAnimator>& type) {
        type.Field("frameRate", &MeshAnimator::frameRate).Field("renderer", &MeshAnimator::renderer);
    }

private:
    Engine::Routine Animate() {
        // The wait is built once and awaited again on each pass, so frameRate is read a single
        // time: 30 gives about 0.033 s, and a later change does not affect a routine already
        // running. A frameRate of zero would give an infinite wait.
        Engine::WaitForSeconds wait(1.0f / frameRate);
        // The loop has no exit of its own. The wait comes before the increment, so frame stays 0
        // until the first interval has passed.
        while (true) {
            co_await wait;
            ++frame;
        }
    }
};

// Called at the start of both benchmark functions, and the benchmark library may enter each of
// them several times while it looks for an iteration count. Registration therefore has to accept
// the same names repeatedly within one process.
void RegisterStandIns() {
    using Engine::TypeRegistry;
    TypeRegistry::RegisterComponent<MeshRenderer>("MeshRenderer");
    TypeRegistry::RegisterComponent<Rigidbody>("Rigidbody");
    TypeRegistry::RegisterComponent<SphereCollider>("SphereCollider");
    TypeRegistry::RegisterComponent<CapsuleCollider>("CapsuleCollider");
    TypeRegistry::RegisterComponent<Member>("Member");
    TypeRegistry::RegisterComponent<MeshAnimator>("MeshAnimator");
}

// --- The values both ways set ------------------------------------------------------------------

const std::string MESH_ID = "mesh:crowd/human_runner_lod0";
const std::string MATERIAL_ID = "material:crowd/player_blue";
const Engine::Color MEMBER_COLOR{0.2f, 0.4f, 1.0f, 1.0f};
const Engine::Curve& SpeedCurve() {
    // Built on the first call and then shared, so constructing the keyframes is not repeated per
    // member; what each member pays is the assignment from this curve. CheckCopy expects exactly
    // these three keys, so its count has to change along with the list.
    static const Engine::Curve curve(
        std::vector<Engine::Keyframe>{{0.0f, 1.0f}, {2.0f, 1.4f, 0.1f, 0.1f}, {6.0f, 2.0f}});
    return curve;
}

// The Configure overloads are the single source of values for the prototype and the hand-built
// member. A value set in only one of the builders would make the comparison uneven.
void Configure(MeshRenderer& renderer) {
    // The two ids are 28 and 26 characters long, more than the inline buffer of the common
    // std::string implementations holds, so giving them to a fresh renderer costs heap
    // allocations.
    renderer.meshId = MESH_ID;
    renderer.materialId = MATERIAL_ID;
    renderer.color = MEMBER_COLOR;
}
void Configure(Rigidbody& body) {
    body.mass = 0.7f;
    body.drag = 2.5f;
    body.angularDrag = 0.0f;
    body.useGravity = false;
    body.constraints = 0x70; // rotation frozen
}
void Configure(SphereCollider& sphere) {
    sphere.radius = 0.35f;
    sphere.center = {0.0f, 0.5f, 0.0f};
    sphere.isTrigger = true;
}
void Configure(CapsuleCollider& capsule) {
    capsule.radius = 0.25f;
    capsule.height = 1.1f;
    capsule.center = {0.0f, 0.55f, 0.0f};
}
// Takes the crowd as an argument because the reference differs per benchmark run, while the other
// values are constants.
void Configure(Member& member, Crowd& crowd) {
    member.speed = 6.5f;
    member.forceFight = 35.0f;
    member.radius = 0.3f;
    member.crowd = Engine::Ref<Engine::Component>(crowd);
    member.speedByDistance = SpeedCurve();
}

Vector3 PositionOf(int index) {
    // Lays the members out on a grid of 100 columns with 0.5 spacing. Index 257 gives column 57
    // and row 2, so x = 28.5 and z = 1.0; the last index, 9999, gives 49.5 on both axes.
    return {static_cast<float>(index % 100) * 0.5f, 0.0f, static_cast<float>(index / 100) * 0.5f};
}

// The prototype of the member template, dormant under an inactive holder.
Engine::GameObject& BuildPrototype(Engine::World& world, Crowd& crowd) {
    // Only the holder is created inactive; the root and the model are created active beneath it.
    // That keeps the prototype dormant through its parent without marking the template objects
    // themselves inactive.
    Engine::GameObject& holder = world.CreateDormantObject("Templates", nullptr, false);
    Engine::GameObject& root = world.CreateDormantObject("Member", &holder.GetTransform(), true);
    root.SetLayer(MEMBER_LAYER);
    Configure(root.AddComponent<Rigidbody>());
    Configure(root.AddComponent<SphereCollider>());
    Configure(root.AddComponent<CapsuleCollider>());
    Configure(root.AddComponent<Member>(), crowd);
    MeshAnimator& animator = root.AddComponent<MeshAnimator>();
    Engine::GameObject& model = world.CreateDormantObject("Model", &root.GetTransform(), true);
    model.SetLayer(MEMBER_LAYER);
    MeshRenderer& renderer = model.AddComponent<MeshRenderer>();
    Configure(renderer);
    // Set last because the renderer does not exist until the child has been made.
    animator.renderer = Engine::Ref<MeshRenderer>(renderer);
    return root;
}

// The same member written out in C++.
Engine::GameObject& BuildByHand(int index, Crowd& crowd) {
    Engine::GameObject& root = Engine::GameObject::Create("Member");
    root.SetLayer(MEMBER_LAYER);
    root.GetTransform().SetPositionAndRotation(PositionOf(index), Engine::QUATERNION_IDENTITY);
    Configure(root.AddComponent<Rigidbody>());
    Configure(root.AddComponent<SphereCollider>());
    Configure(root.AddComponent<CapsuleCollider>());
    Configure(root.AddComponent<Member>(), crowd);
    MeshAnimator& animator = root.AddComponent<MeshAnimator>();
    Engine::GameObject& model = Engine::GameObject::Create("Model");
    model.SetLayer(MEMBER_LAYER);
    model.GetTransform().SetParent(&root.GetTransform(), false);
    MeshRenderer& renderer = model.AddComponent<MeshRenderer>();
    Configure(renderer);
    // The animator may already have been enabled by now, which does no harm: Animate never reads
    // the renderer reference.
    animator.renderer = Engine::Ref<MeshRenderer>(renderer);
    return root;
}

// Null when a copy holds what the template does: every component, its values, the renderer
// reference moved into the copy and the crowd reference kept.
const char* CheckCopy(Engine::GameObject& copy, Crowd& crowd) {
    const Engine::Transform* model = copy.GetTransform().Find("Model");
    const auto* animator = copy.GetComponent<MeshAnimator>();
    const auto* member = copy.GetComponent<Member>();
    const char* problem = nullptr;
    // Six is the root's Transform plus the five components that BuildPrototype adds. This test has
    // to stay first in the chain, since the later branches dereference model, animator and member
    // without checking them again.
    if (copy.GetComponentCount() != 6 || model == nullptr || animator == nullptr || member == nullptr ||
        copy.GetComponent<CapsuleCollider>() == nullptr) {
        problem = "the copy lacks components";
    } else if (animator->renderer.Get() != model->GetGameObject().GetComponent<MeshRenderer>() ||
               animator->renderer->meshId != MESH_ID) {
        problem = "the copy's renderer reference does not point into the copy";
    } else if (member->crowd.Get() != &crowd || member->speedByDistance.KeyCount() != 3) {
        problem = "the copy's member component lost its values";
    }
    // Reached whether or not a problem was found, so the trial copy is gone before measuring
    // starts. The pointers taken above are dead after this, but the returned message is a string
    // literal and outlives the copy.
    Engine::Object::DestroyImmediate(&copy);
    return problem;
}

struct Result {
    double secondsPerMember = 0.0;
    double allocationsPerMember = 0.0;
};

std::map<std::string, Result>& Results() {
    // Filled by RatioReporter while the benchmarks run and read by main afterwards. Being a sorted
    // map, it prints in name order, not in the order of the runs.
    static std::map<std::string, Result> results;
    return results;
}

// Runs make-all-then-destroy-all rounds; `make(i)` builds member i.
template <typename Make>
void RunRounds(benchmark::State& state, Engine::Loop& loop, Make&& make) {
    // Sized once before the loop, so its own allocation is not charged to the members. It holds
    // plain pointers: the world owns the objects, and each round overwrites the entries left
    // dangling by the previous one.
    std::vector<Engine::GameObject*> members(MEMBERS);
    uint64_t allocations = 0;
    for (auto _ : state) {
        const uint64_t before = AllocationCounter::Count();
        for (int i = 0; i < MEMBERS; ++i) {
            members[static_cast<size_t>(i)] = &make(i);
        }
        for (int i = MEMBERS - 1; i >= 0; --i) {
            Engine::Object::DestroyImmediate(members[static_cast<size_t>(i)]);
        }
        // Read before the Tick below, so allocations made by the following frame stay out of the
        // count just as its time stays out of the timing.
        allocations += AllocationCounter::Count() - before;
        state.PauseTiming();
        loop.Tick(FRAME);
        state.ResumeTiming();
    }
    // Iterations times members: 3 iterations make 30,000 members, and 600,000 allocations would
    // then be reported as 20 per member.
    const double made = static_cast<double>(state.iterations()) * MEMBERS;
    state.SetItemsProcessed(static_cast<int64_t>(made));
    state.counters["allocs_per_member"] = static_cast<double>(allocations) / made;
}

void InstantiateMember(benchmark::State& state) {
    RegisterStandIns();
    Engine::World world;
    Engine::Loop loop(world);
    Crowd& crowd = Engine::GameObject::Create("Crowd").AddComponent<Crowd>();
    // What TemplateRef::Instantiate does (it only adds the check of its prototype handle).
    const Engine::GameObject& prototype = BuildPrototype(world, crowd);
    // Checks one copy before the timed loop, so a fast but incomplete instantiation cannot yield a
    // figure. On failure the function returns without entering RunRounds, and RatioReporter drops
    // the errored run, so no ratio is printed.
    if (const char* problem = CheckCopy(Engine::Instantiator::Instantiate(prototype), crowd)) {
        state.SkipWithError(problem);
        return;
    }
    RunRounds(state, loop, [&](int i) -> Engine::GameObject& {
        return Engine::Instantiator::Instantiate(prototype, PositionOf(i), Engine::QUATERNION_IDENTITY);
    });
}

void HandBuiltMember(benchmark::State& state) {
    // Done here too, though no template is copied, so both benchmarks run with the same types
    // registered.
    RegisterStandIns();
    Engine::World world;
    Engine::Loop loop(world);
    Crowd& crowd = Engine::GameObject::Create("Crowd").AddComponent<Crowd>();
    RunRounds(state, loop, [&](int i) -> Engine::GameObject& { return BuildByHand(i, crowd); });
}

// Keeps each benchmark's time per member: the plain run's, or with --benchmark_repetitions the
// median of the repetitions.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            // With five repetitions, the individual runs carry repetitions = 5 and are passed
            // over; only the "median" aggregate is kept, not the mean or the deviation.
            const bool plain = run.run_type == Run::RT_Iteration && run.repetitions <= 1;
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            if (run.error_occurred || !(plain || median)) {
                continue;
            }
            // The bare function name carries no argument or repetition suffix, so it matches the
            // names main looks up.
            Result& result = Results()[run.run_name.function_name];
            // The adjusted time is per iteration in the run's display unit, and dividing by the
            // unit's multiplier turns it back into seconds. For example, 25 ms gives 25 / 1000 /
            // 10,000 = 2.5e-6 s, or 2.5 us per member.
            result.secondsPerMember =
                run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit) / MEMBERS;
            const auto allocations = run.counters.find("allocs_per_member");
            if (allocations != run.counters.end()) {
                result.allocationsPerMember = allocations->second.value;
            }
        }
        // Passes on the whole list, including runs skipped above, so the usual console table stays
        // complete.
        ConsoleReporter::ReportRuns(runs);
    }
};

} // namespace

// The display unit can be changed freely, because RatioReporter undoes it. The function name
// cannot: main finds the results by it.
BENCHMARK(InstantiateMember)->Unit(benchmark::kMillisecond);
BENCHMARK(HandBuiltMember)->Unit(benchmark::kMillisecond);

// Written out instead of using BENCHMARK_MAIN so that the run can go through RatioReporter and the
// summary can follow it.
int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const auto& results = Results();
    for (const auto& [name, result] : results) {
        std::printf("%s: %.3f us and %.1f allocations per member\n", name.c_str(),
                    result.secondsPerMember * 1e6, result.allocationsPerMember);
    }
    // A benchmark filter or a failed check can leave one of the two without a result, and at()
    // would then throw. The goal is only printed: a ratio above 2 does not change the exit code.
    if (results.count("InstantiateMember") != 0 && results.count("HandBuiltMember") != 0) {
        std::printf("instantiate / hand-built: %.2fx (goal: at most 2x)\n",
                    results.at("InstantiateMember").secondsPerMember /
                        results.at("HandBuiltMember").secondsPerMember);
    }
    benchmark::Shutdown();
    return 0;
}
