// Particle systems: emission by bursts and rate, lifetimes, loop and once, play/stop/clear,
// reading and writing live particles, start colours, simulation space, and data.
#include "WorldFixture.h"

#include "../assets/TempTree.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/TemplateLibrary.h"
#include "engine/core/Instantiator.h"
#include "engine/core/Random.h"
#include "engine/render/ArtLibrary.h"
#include "engine/render/ParticleDrawListBuilder.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderTypes.h"

#include <algorithm>
#include <array>
#include <memory>
#include <vector>

namespace {

using namespace Engine;

// Exact in binary, so clocks and lifetimes add up without rounding.
constexpr float STEP = 0.25f;

// Gives each test a world and systems that stay quiet until told otherwise. Most tests drive a
// system directly with `Simulate`, which makes each step exact; the ones about awakening and time
// scale run whole frames instead.
class ParticleSystemTest : public TestSupport::WorldFixture {
protected:
    // A system that does nothing by itself: no rate, no bursts, not playing, long-lived particles.
    ParticleSystem& MakeSystem(const char* name = "Effect") {
        GameObject& object = world.CreateGameObject(name);
        ParticleSystem& system = object.AddComponent<ParticleSystem>();
        // A new component would start playing by itself, so it is stopped before the test sets it
        // up.
        system.Stop();
        system.rateOverTime = 0.0f;
        // Far longer than the stepped tests run, so counts change only through emission unless a
        // test shortens it.
        system.startLifetime = 100.0f;
        system.startSpeed = 0.0f;
        return system;
    }

    // Simulates in steps of 0.25 s and records the live count after each one, so a test can
    // compare the whole course at once.
    static std::vector<int> CountsOver(ParticleSystem& system, int steps) {
        std::vector<int> counts;
        for (int i = 0; i < steps; ++i) {
            system.Simulate(STEP);
            counts.push_back(system.ParticleCount());
        }
        return counts;
    }
};

// A burst fires in the step that starts at its time, not in the one that ends there: the one at
// 0.5 shows up only after the third step, 5 to 8. The burst at 1.0, the very end of the cycle,
// still fires in the fourth step and gives 10. When looping, the fifth step starts a new cycle
// with 5 more, 15.
TEST_F(ParticleSystemTest, BurstsFireAtTheirTimesInEachCycle) {
    struct Case {
        const char* what;
        bool looping;
        std::vector<int> counts; // after each step of 0.25 s
        bool playingAtEnd;
    };
    const Case cases[] = {
        // Cycle of 1 s with bursts at 0 (5), 0.5 (3) and at the very end, 1.0 (2).
        {"once", false, {5, 5, 8, 10, 10, 10}, false},
        {"looping", true, {5, 5, 8, 10, 15, 15}, true},
    };
    for (const Case& c : cases) {
        // A new system for each case, so no clock or particles carry over from the previous one.
        ParticleSystem& system = MakeSystem();
        system.duration = 1.0f;
        system.looping = c.looping;
        system.bursts = {{0.0f, 5}, {0.5f, 3}, {1.0f, 2}};
        system.Play();
        // `Play` only starts the clock; even the burst at time 0 waits for the first step.
        EXPECT_EQ(system.ParticleCount(), 0) << c.what << ": nothing before the first frame";
        EXPECT_EQ(CountsOver(system, 6), c.counts) << c.what;
        EXPECT_EQ(system.IsPlaying(), c.playingAtEnd) << c.what;
        // The system that plays once has stopped by now but is still alive, because its particles
        // last 100 s.
        EXPECT_TRUE(system.IsAlive()) << c.what;
    }
}

TEST_F(ParticleSystemTest, RateEmissionIsSpreadEvenlyOverFrames) {
    ParticleSystem& system = MakeSystem();
    system.rateOverTime = 10.0f; // 2.5 particles per step
    system.startLifetime = 10.0f;
    system.Play();
    // The half particle left over from a step is carried on: totals of 2.5, 5, 7.5 and 10 show as
    // 2, 5, 7 and 10. Dropping the fraction would give only 8.
    EXPECT_EQ(CountsOver(system, 4), (std::vector<int>{2, 5, 7, 10}));
    // Born every 0.1 s from t = 0.1: the ages step by 0.1 whatever frame they were born in.
    std::array<Particle, 16> particles;
    // The buffer is larger than needed; the return value says how many entries were filled, oldest
    // first.
    ASSERT_EQ(system.GetParticles(particles), 10);
    for (int i = 0; i < 10; ++i) {
        // Particle i was born at 0.1 * (i + 1), so after 1 s the first has 9.1 s left and the
        // last, born at that moment, the full 10.
        EXPECT_NEAR(particles[static_cast<size_t>(i)].remainingLifetime, 10.0f - 1.0f + 0.1f * (i + 1), 1e-4f)
            << "particle " << i;
    }
}

TEST_F(ParticleSystemTest, ParticlesDieAtTheEndOfTheirLifetime) {
    ParticleSystem& system = MakeSystem();
    system.startLifetime = FloatRange(0.5f, 1.0f);
    // A fixed seed makes the draws, and so the limits checked below, the same in each run.
    Random::InitState(7);
    system.Emit(50);
    std::array<Particle, 50> particles;
    ASSERT_EQ(system.GetParticles(particles), 50);
    // Each starts at the opposite end of the range, so the drawn lifetimes replace them.
    float shortest = 1.0f;
    float longest = 0.0f;
    for (const Particle& particle : particles) {
        shortest = std::min(shortest, particle.startLifetime);
        longest = std::max(longest, particle.startLifetime);
        // `Emit` creates particles at once with no age; only simulation takes time off them.
        EXPECT_EQ(particle.remainingLifetime, particle.startLifetime);
    }
    EXPECT_GE(shortest, 0.5f);
    EXPECT_LE(longest, 1.0f);
    EXPECT_LT(shortest, 0.6f) << "lifetimes are drawn over the range";
    EXPECT_GT(longest, 0.9f);

    // After each step exactly the particles whose lifetime is longer than the time gone are left.
    for (int step = 1; step <= 4; ++step) {
        system.Simulate(STEP);
        const float gone = STEP * static_cast<float>(step);
        // The copies taken at birth keep each `startLifetime`, so the expected count can be worked
        // out after the system has dropped the particle. The comparison is strict: a lifetime
        // equal to the time gone is over, so nothing is left after 1.0 s.
        const auto outliving = std::count_if(particles.begin(), particles.end(),
                                             [gone](const Particle& p) { return p.startLifetime > gone; });
        EXPECT_EQ(system.ParticleCount(), outliving) << "after " << gone << " s";
    }
    EXPECT_EQ(system.ParticleCount(), 0);
    EXPECT_FALSE(system.IsAlive()) << "stopped and empty: the effect is done";
}

// The burst at 0.125 falls in the middle of the first step, so its particle is simulated for only
// the remaining 0.125 s: 1 - 0.125 = 0.875 s of life left and 4 * 0.125 = 0.5 m travelled. Ageing
// it by the whole step would bunch particles up at frame borders.
TEST_F(ParticleSystemTest, AParticleBornLateInAFrameHasAgedOnlyByTheRestOfIt) {
    ParticleSystem& system = MakeSystem();
    system.duration = 2.0f;
    system.bursts = {{0.125f, 1}};
    system.startLifetime = 1.0f;
    system.startSpeed = 4.0f;
    system.shape.type = ParticleShapeType::Cone;
    system.shape.angle = 0.0f; // straight up
    system.shape.radius = 0.0f;
    system.Play();
    system.Simulate(STEP);
    std::array<Particle, 1> particle;
    ASSERT_EQ(system.GetParticles(particle), 1);
    EXPECT_FLOAT_EQ(particle[0].remainingLifetime, 0.875f);
    EXPECT_NEAR(particle[0].position.y, 0.5f, 1e-5f) << "4 m/s for 0.125 s";
    // Born and gone within one frame: never shown.
    system.startLifetime = 0.1f;
    // The second step covers 0.25 to 0.5. These three are born at its start and live 0.1 s, so
    // they are gone before it ends, and the one counted is the particle from the first step.
    system.bursts = {{0.25f, 3}};
    system.Simulate(STEP);
    EXPECT_EQ(system.ParticleCount(), 1);
}

// Runs one system through stop, restart and clear. Particles live 100 s, so each change in the
// count comes from emission or from `Clear`.
TEST_F(ParticleSystemTest, StopPlayAndClear) {
    ParticleSystem& system = MakeSystem();
    system.duration = 1.0f;
    system.bursts = {{0.0f, 4}};
    system.rateOverTime = 4.0f;
    system.Play();
    system.Simulate(STEP); // burst of 4 and 1 from the rate
    ASSERT_EQ(system.ParticleCount(), 5);

    system.Stop();
    EXPECT_FALSE(system.IsPlaying());
    EXPECT_TRUE(system.IsAlive()) << "its particles live on";
    system.Simulate(STEP);
    EXPECT_EQ(system.ParticleCount(), 5) << "no emission once stopped";

    // Stopping and playing again rewinds the clock, so this step adds the burst of 4 and 1 from
    // the rate: 5 + 5 = 10.
    system.Play(); // from the beginning of a cycle: the burst at 0 again
    system.Simulate(STEP);
    EXPECT_EQ(system.ParticleCount(), 10);
    system.Play(); // already playing: nothing restarts
    // The clock still stands at one step, which shows that the second `Play` did not rewind it.
    EXPECT_FLOAT_EQ(system.CycleTime(), STEP);

    system.Clear();
    EXPECT_EQ(system.ParticleCount(), 0);
    EXPECT_TRUE(system.IsPlaying()) << "Clear keeps the clock";
    system.Simulate(STEP);
    // This step runs from 0.25 to 0.5, past the burst at 0, so only the rate adds a particle. Had
    // `Clear` rewound the clock, there would be 5.
    EXPECT_EQ(system.ParticleCount(), 1);
}

// Covers the usual read, change and write-back of particles from code, including what happens to
// entries outside the written range.
TEST_F(ParticleSystemTest, LiveParticlesCanBeReadMovedAndRemoved) {
    ParticleSystem& system = MakeSystem();
    system.maxParticles = 6;
    system.Emit(4);
    std::array<Particle, 3> buffer; // smaller than the live count: the oldest three
    ASSERT_EQ(system.GetParticles(buffer), 3);
    buffer[0].position = {1.0f, 2.0f, 3.0f};
    // A remaining lifetime of zero is how a caller removes a particle; the write below drops it at
    // once, without waiting for a step.
    buffer[1].remainingLifetime = 0.0f; // reached its target: gone
    // Writes back only the first two. The third was read but not written and the fourth was not
    // read, so both stay: 4 - 1 = 3.
    system.SetParticles(std::span<const Particle>(buffer.data(), 2));
    ASSERT_EQ(system.ParticleCount(), 3) << "the removed one is gone, the unread ones are kept";
    EXPECT_EQ(system.Particles()[0].position, Vector3(1.0f, 2.0f, 3.0f));

    // Writing past the end adds particles, up to maxParticles.
    std::array<Particle, 5> more;
    // The second argument is the index where writing starts. Five particles from index 2 would
    // reach 7, and the cap cuts that to 6.
    system.SetParticles(more, 2);
    EXPECT_EQ(system.ParticleCount(), 6);
    // Emission past the cap is dropped.
    system.Emit(3);
    EXPECT_EQ(system.ParticleCount(), 6);

    // Written particles move on with the simulation.
    Particle moving;
    moving.velocity = {0.0f, 0.0f, 4.0f};
    moving.remainingLifetime = 10.0f;
    system.Clear();
    // The particle was not emitted, yet it is stepped like any other: 4 m/s for 0.25 s moves it 1
    // m and takes 0.25 s off its life.
    system.SetParticles(std::span<const Particle>(&moving, 1));
    system.Simulate(STEP);
    EXPECT_FLOAT_EQ(system.Particles()[0].position.z, 1.0f);
    EXPECT_FLOAT_EQ(system.Particles()[0].remainingLifetime, 10.0f - STEP);
}

TEST_F(ParticleSystemTest, StartColourFromAConstantTwoColoursOrAGradientPick) {
    const Color light(1.0f, 0.5f, 0.5f, 1.0f);
    const Color base(0.9f, 0.1f, 0.1f, 1.0f);
    ParticleSystem& system = MakeSystem();
    // Raised so that all 2000 fit; emission above the cap is dropped, and the count of lights
    // would fall short.
    system.maxParticles = 2000;
    Random::InitState(11);

    // A stepped gradient of two keys: each particle gets one colour or the other, about evenly.
    system.startColor.mode = ParticleColorMode::RandomColor;
    // Fixed mode steps between keys instead of blending, so a random pick below 0.5 gives `light`
    // and one above gives `base`.
    system.startColor.gradient =
        Gradient({{0.0f, Vector3(light)}, {0.5f, Vector3(base)}}, {{0.0f, 1.0f}}, Gradient::Mode::Fixed);
    system.Emit(2000);
    int lights = 0;
    for (const Particle& particle : system.Particles()) {
        const bool isLight = particle.startColor == light;
        // Exact comparison is right here, because any blend between the two keys would be an
        // error.
        ASSERT_TRUE(isLight || particle.startColor == base);
        lights += isLight ? 1 : 0;
    }
    // With 2000 even picks the standard deviation is about 22, so a margin of 100 allows for
    // chance but not for a biased pick.
    EXPECT_NEAR(lights, 1000, 100);

    // Here one random amount blends between the two colours. From black to white, equal channels
    // prove that a single draw serves all of them.
    system.Clear();
    system.startColor.mode = ParticleColorMode::TwoColors;
    system.startColor.color = Color(0.0f, 0.0f, 0.0f, 1.0f);
    system.startColor.colorMax = Color(1.0f, 1.0f, 1.0f, 1.0f);
    system.Emit(200);
    float lowest = 1.0f;
    float highest = 0.0f;
    for (const Particle& particle : system.Particles()) {
        EXPECT_FLOAT_EQ(particle.startColor.x, particle.startColor.y) << "a blend, not a per-channel draw";
        lowest = std::min(lowest, particle.startColor.x);
        highest = std::max(highest, particle.startColor.x);
    }
    EXPECT_LT(lowest, 0.1f);
    EXPECT_GT(highest, 0.9f);

    system.Clear();
    system.startColor.mode = ParticleColorMode::Color;
    system.startColor.color = base;
    // Colour and size over lifetime scale the starting values. After 0.25 s of a 1 s life both
    // curves have fallen to 0.75: alpha is 0.75 and size 2 * 0.75 = 1.5, while the white colour
    // key leaves red as it was.
    system.colorOverLifetime = Gradient({{0.0f, Vector3(1.0f)}}, {{0.0f, 1.0f}, {1.0f, 0.0f}});
    system.sizeOverLifetime = Curve::Linear(0.0f, 1.0f, 1.0f, 0.0f);
    system.startLifetime = 1.0f;
    system.startSize = 2.0f;
    system.Emit(1);
    system.Simulate(STEP);
    const Particle& particle = system.Particles()[0];
    EXPECT_FLOAT_EQ(system.CurrentColor(particle).w, 0.75f) << "fading out over its life";
    EXPECT_FLOAT_EQ(system.CurrentColor(particle).x, base.x);
    EXPECT_NEAR(system.CurrentSize(particle), 1.5f, 1e-5f) << "shrinking over its life";
}

// Emission draws from the global `Random`, so the same seed must give the same sequence of
// positions and sizes.
TEST_F(ParticleSystemTest, TheSameSeedReplaysAnEffectExactly) {
    auto run = [&](uint32_t seed) {
        // Each run uses its own new system, so equal results cannot come from state left over in
        // an old one.
        ParticleSystem& system = MakeSystem();
        system.rateOverTime = 30.0f;
        system.startSpeed = FloatRange(1.0f, 3.0f);
        system.startSize = FloatRange(0.1f, 0.3f);
        system.shape.type = ParticleShapeType::Sphere;
        system.gravityModifier = 1.0f;
        system.drag = 0.5f;
        // Seeded right before playing, so that the draws of the effect itself start from a known
        // point.
        Random::InitState(seed);
        system.Play();
        for (int i = 0; i < 8; ++i) {
            system.Simulate(1.0f / 60.0f);
        }
        // Returned as a copy, so each result stands apart from the system that made it.
        return std::vector<Particle>(system.Particles().begin(), system.Particles().end());
    };
    const std::vector<Particle> first = run(3);
    const std::vector<Particle> second = run(3);
    // Guards the comparison: two empty runs would match without proving anything.
    ASSERT_FALSE(first.empty());
    ASSERT_EQ(first.size(), second.size());
    for (size_t i = 0; i < first.size(); ++i) {
        EXPECT_EQ(first[i].position, second[i].position);
        EXPECT_EQ(first[i].startSize, second[i].startSize);
    }
    // Another seed must change the outcome, or the equality above could come from a shape or range
    // that ignores the random numbers.
    EXPECT_NE(run(4)[0].position, first[0].position);
}

// The system is rolled 90 degrees, so its own down is not the world's down. Gravity applied along
// local axes would show up in x instead of y.
TEST_F(ParticleSystemTest, GravityPullsDownInWorldAxesInEitherSpace) {
    for (const ParticleSimulationSpace space :
         {ParticleSimulationSpace::Local, ParticleSimulationSpace::World}) {
        ParticleSystem& system = MakeSystem();
        system.GetTransform().SetEulerAngles({0.0f, 0.0f, 90.0f}); // the system lies on its side
        system.simulationSpace = space;
        system.gravityModifier = 1.0f;
        system.Emit(1);
        system.Simulate(1.0f);
        // A local system stores velocity in its own axes, so it is turned into world axes before
        // comparing; a world system's velocity can be read as it is. After 1 s from rest both must
        // be -9.81 in y.
        const Vector3 velocity =
            space == ParticleSimulationSpace::Local
                ? system.GetTransform().TransformDirection(system.Particles()[0].velocity)
                : system.Particles()[0].velocity;
        EXPECT_NEAR(velocity.x, 0.0f, 1e-4f);
        EXPECT_NEAR(velocity.y, -9.81f, 1e-4f);
    }
}

// Each particle is emitted with its object at x = 1, which then moves to 5. The local one is drawn
// at 5 with its object, while the world one stays at 1.
TEST_F(ParticleSystemTest, LocalParticlesFollowTheirObjectAndWorldParticlesStay) {
    ParticleSystem& local = MakeSystem("Local");
    ParticleSystem& inWorld = MakeSystem("World");
    inWorld.simulationSpace = ParticleSimulationSpace::World;
    for (ParticleSystem* system : {&local, &inWorld}) {
        system->shape.type = ParticleShapeType::Point;
        system->GetTransform().SetPosition({1.0f, 0.0f, 0.0f});
        system->Emit(1);
        system->GetTransform().SetPosition({5.0f, 0.0f, 0.0f});
    }
    ParticleDrawListBuilder builder;
    ParticleDrawList list;
    // The positions are checked in the draw list, where both kinds have been brought into world
    // space.
    builder.Build(ParticleSystem::Enabled(), Vector3(0.0f, 0.0f, -10.0f), Vector3(0.0f, 0.0f, 1.0f), list);
    ASSERT_EQ(list.instances.size(), 2u);
    std::vector<float> xs = {list.instances[0].position.x, list.instances[1].position.x};
    // Sorted because the test does not care which system comes first in the list.
    std::sort(xs.begin(), xs.end());
    EXPECT_EQ(xs, (std::vector<float>{1.0f, 5.0f}));
}

// Five systems, one of them empty, must become three batches. The batch with sorting order -1
// comes first although it is near the camera; within order 0 the material whose system lies
// farthest goes first, 9 against 8.
TEST_F(ParticleSystemTest, SystemsSharingAMaterialDrawInOneBatchInSortingOrder) {
    auto shared = std::make_shared<Material>("Sparks");
    auto other = std::make_shared<Material>("Smoke");
    struct Setup {
        std::shared_ptr<Material> material;
        int sortingOrder;
        float z;
        int count;
    };
    const Setup setups[] = {{shared, 0, 4.0f, 2},
                            {other, 0, 9.0f, 3},
                            {shared, 0, 8.0f, 4},
                            {nullptr, -1, 1.0f, 1},
                            {shared, 0, 2.0f, 0}};
    for (const Setup& setup : setups) {
        ParticleSystem& system = MakeSystem();
        system.material = setup.material;
        system.sortingOrder = setup.sortingOrder;
        system.GetTransform().SetPosition({0.0f, 0.0f, setup.z});
        system.Emit(setup.count);
    }
    ParticleDrawListBuilder builder;
    ParticleDrawList list;
    builder.Build(ParticleSystem::Enabled(), Vector3(0.0f), Vector3(0.0f, 0.0f, 1.0f), list);
    ASSERT_EQ(list.batches.size(), 3u) << "one per (sortingOrder, material); empty systems draw nothing";
    EXPECT_EQ(list.batches[0].material, nullptr) << "lower sortingOrder first";
    EXPECT_EQ(list.batches[0].instanceCount, 1u);
    EXPECT_EQ(list.batches[1].material, other.get()) << "then the farthest";
    EXPECT_EQ(list.batches[2].material, shared.get());
    EXPECT_EQ(list.batches[2].instanceCount, 6u);
    // The first two batches hold 1 and 3 instances, so the third starts at index 4; its 2 + 4 = 6
    // instances bring the total to 10.
    EXPECT_EQ(list.batches[2].firstInstance, 4u);
    EXPECT_EQ(list.instances.size(), 10u);
}

// Takes an effect from JSON to a prototype to a live copy, then switches the copy off and on as a
// pool of reusable effects would.
TEST_F(ParticleSystemTest, PlaysOnAwakeFromDataAndDeactivationEndsTheEffect) {
    // The template names its component by string, so the render types have to be registered before
    // it is loaded.
    RegisterRenderTypes();
    TestSupport::TempTree tree("particles");
    AssetDatabase assets(std::vector<std::filesystem::path>{tree.Path()});
    ArtLibrary art(assets);
    TemplateLibrary library(assets);
    tree.Write("templates/fx/burst.json", R"({"components": [{"type": "ParticleSystem",
        "duration": 0.5, "looping": false, "rateOverTime": 0, "bursts": [{"time": 0, "count": 12}],
        "startLifetime": [0.2, 0.4], "startSpeed": [1, 2], "startSize": 0.1, "gravityModifier": 1,
        "startColor": {"mode": "RandomColor", "gradient": {"mode": "Fixed",
            "colorKeys": [{"time": 0, "color": "#FF8080"}, {"time": 0.5, "color": "#E01010"}]}},
        "colorOverLifetime": [{"time": 0, "color": "#FFFFFFFF"}, {"time": 1, "color": "#FFFFFF00"}],
        "shape": {"type": "Hemisphere", "radius": 0.1}, "simulationSpace": "World"}]})");
    Diagnostics problems;
    GameObject* prototype = library.Load(*AssetId::Parse("template:fx/burst"), problems);
    ASSERT_NE(prototype, nullptr) << problems.ToString();
    const ParticleSystem& settings = *prototype->GetComponent<ParticleSystem>();
    // A pair such as [0.2, 0.4] in the data becomes the minimum and maximum of the range.
    EXPECT_EQ(settings.startLifetime.min, 0.2f);
    EXPECT_EQ(settings.startLifetime.max, 0.4f);
    EXPECT_EQ(settings.startColor.mode, ParticleColorMode::RandomColor);
    EXPECT_EQ(settings.startColor.gradient.ColorKeys().size(), 2u);
    EXPECT_EQ(settings.shape.type, ParticleShapeType::Hemisphere);
    EXPECT_EQ(settings.simulationSpace, ParticleSimulationSpace::World);
    ASSERT_EQ(settings.bursts.size(), 1u);
    EXPECT_EQ(settings.bursts[0].count, 12);
    EXPECT_TRUE(settings.colorOverLifetime.has_value());
    EXPECT_FALSE(settings.IsPlaying()) << "a prototype never runs";

    // The copy wakes up in the world and starts by itself, unlike the prototype it came from.
    GameObject& effect = Instantiator::Instantiate(*prototype);
    ParticleSystem& system = *effect.GetComponent<ParticleSystem>();
    EXPECT_TRUE(system.IsPlaying()) << "plays on awake";
    RunFrames(1);
    // The burst is at time 0, so one frame is enough to see all 12.
    EXPECT_EQ(system.ParticleCount(), 12);
    // At 60 frames a second, 41 frames are about 0.68 s, beyond both the 0.5 s cycle and the
    // longest life of 0.4 s, so the system has stopped and is empty.
    RunFrames(40); // past the half-second cycle and the longest lifetime
    EXPECT_FALSE(system.IsAlive());

    // Switching the object off and on makes the system play from the start of its cycle; without
    // the rewind, the burst at 0 would not fire again.
    effect.SetActive(false);
    effect.SetActive(true);
    RunFrames(1);
    EXPECT_EQ(system.ParticleCount(), 12) << "a re-used effect plays again";
    effect.SetActive(false);
    // Deactivating removes live particles at once, so a reused effect does not show old ones when
    // it returns.
    EXPECT_EQ(system.ParticleCount(), 0);
    EXPECT_FALSE(system.IsAlive());
}

// Both systems emit 60 a second and run through the same frames; only the choice of clock differs.
TEST_F(ParticleSystemTest, OnlyUnscaledSystemsRunWhileGameTimeIsStopped) {
    ParticleSystem& scaled = MakeSystem("Scaled");
    ParticleSystem& unscaled = MakeSystem("Unscaled");
    unscaled.useUnscaledTime = true;
    for (ParticleSystem* system : {&scaled, &unscaled}) {
        system->rateOverTime = 60.0f;
        system->Play();
    }
    Time::SetTimeScale(0.0f); // a paused game; the World of the next test starts afresh
    RunFrames(30);
    EXPECT_EQ(scaled.ParticleCount(), 0);
    // 30 frames of 1/60 s are half a second, which gives 30 particles; the margin of one allows
    // for rounding of the carried fraction.
    EXPECT_NEAR(unscaled.ParticleCount(), 30, 1);
}

// The first number is valid and the second is a word, so the pointer has to end in /1, the element
// at fault, and the template as a whole is refused.
TEST_F(ParticleSystemTest, BadRangesInDataAreReportedAtTheField) {
    RegisterRenderTypes();
    TestSupport::TempTree tree("particles-bad");
    AssetDatabase assets(std::vector<std::filesystem::path>{tree.Path()});
    ArtLibrary art(assets);
    TemplateLibrary library(assets);
    tree.Write("templates/fx/bad.json",
               R"({"components": [{"type": "ParticleSystem", "startSpeed": [1, "fast"]}]})");
    Diagnostics problems;
    EXPECT_EQ(library.Load(*AssetId::Parse("template:fx/bad"), problems), nullptr);
    EXPECT_NE(problems.ToString().find("/components/0/startSpeed/1"), std::string::npos)
        << problems.ToString();
}

} // namespace
