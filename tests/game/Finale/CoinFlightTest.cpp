// Coin bursts flying into a coin icon: the pull by the cube of a particle's age, arrivals, the
// icon's punch and ease back, the scale put back when the effect goes, and particles born with no
// life. The targets are plain transforms standing in for the coin counter and the coin panel.
#include "WorldFixture.h"

#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "game/Finale/CoinFlight.h"
#include "game/Finale/ParticleSystemGoal_FX.h"
#include "game/UI/ParticleSystemGoal_FX.h"

#include <vector>

namespace CoinFlightTesting {

using Engine::Particle;
using Engine::Vector3;
using Tavrel::CoinFlight;

// Feeds hand-built particles to the flight and reads them back after a step, first through
// CoinFlight alone and then through the two ParticleSystemGoal_FX components that run it each
// frame. The burst is created inactive with emission off, so the particles present are those a
// test has set and exact counts can be asserted. Tests wire particleSystem1 before activating the
// burst, then give the component a target. From there a frame moves the particles, removes those
// that arrive and punches the icon's scale.
class CoinFlightTest : public TestSupport::WorldFixture {
protected:
    CoinFlightTest() {
        burst = &Engine::GameObject::Create("CoinBurst");
        burst->SetActive(false);
        system = &burst->AddComponent<Engine::ParticleSystem>();
        system->playOnAwake = false;
        system->rateOverTime = 0.0f;
        system->simulationSpace = Engine::ParticleSimulationSpace::World;
        icon = &Engine::GameObject::Create("CoinIcon").GetTransform();
        icon->SetPosition(TARGET);
    }

    // Age is not stored on a particle: it follows from the two lifetimes, so 2 with 1 remaining is
    // half its life.
    static Particle At(const Vector3& position, float startLife, float remainingLife) {
        Particle particle;
        particle.position = position;
        particle.startLifetime = startLife;
        particle.remainingLifetime = remainingLife;
        return particle;
    }

    // GetParticles fills the buffer it is given, so the vector is sized to the live count first.
    std::vector<Particle> Live() const {
        std::vector<Particle> out(static_cast<size_t>(system->ParticleCount()));
        system->GetParticles(out);
        return out;
    }

    // The target differs from the usual start at the origin in y alone, so checking y is enough to
    // see how far a particle was pulled.
    static constexpr Vector3 TARGET{0.0f, 10.0f, 0.0f};
    Engine::GameObject* burst = nullptr;
    Engine::ParticleSystem* system = nullptr;
    Engine::Transform* icon = nullptr;
};

TEST_F(CoinFlightTest, ParticlesAreDrawnInByTheCubeOfTheirAgeAndDieNearTheTarget) {
    struct Case {
        const char* what;
        Particle particle;
        bool dies;
        float y; // after the step, for the survivors
    };
    const Case cases[] = {
        {"newborn: stays", At({0, 0, 0}, 2.0f, 2.0f), false, 0.0f},
        {"half its life: an eighth of the way", At({0, 0, 0}, 2.0f, 1.0f), false, 1.25f},
        {"three quarters: 27/64 of the way", At({0, 2, 0}, 4.0f, 1.0f), false, 2.0f + 8.0f * 27.0f / 64.0f},
        {"close enough after the pull: dies", At({0, 9.5f, 0}, 1.0f, 0.1f), true, 0.0f},
        {"born with no life: taken all the way, no 0/0", At({0, 0, 0}, 0.0f, 0.5f), true, 0.0f},
    };
    std::vector<Particle> written;
    for (const Case& c : cases) {
        written.push_back(c.particle);
    }
    system->SetParticles(written);
    ASSERT_EQ(system->ParticleCount(), 5);

    CoinFlight flight;
    // Step returns the number of arrivals. The fourth particle is pulled by 0.9 cubed, 0.729, from
    // 9.5 to about 9.86 and counts as there; the fifth lands on the target itself.
    EXPECT_EQ(flight.Step(*system, TARGET), 2);
    const std::vector<Particle> live = Live();
    ASSERT_EQ(live.size(), 3u);
    // Survivors are matched to cases by index, which holds because both dying cases stand last in
    // the table. A new surviving case must go before them.
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(cases[i].what);
        EXPECT_NEAR(live[i].position.y, cases[i].y, 1e-4f);
    }

    // Zero and negative lifetimes both count as fully aged, whatever life is said to remain.
    EXPECT_FLOAT_EQ(CoinFlight::AgeFraction(At({}, 0.0f, 0.0f)), 1.0f);
    EXPECT_FLOAT_EQ(CoinFlight::AgeFraction(At({}, -1.0f, 0.5f)), 1.0f);

    // A system simulating in its own axes gets the target in those axes.
    system->Clear();
    system->simulationSpace = Engine::ParticleSimulationSpace::Local;
    burst->GetTransform().SetPosition(Vector3(5.0f, 0.0f, 0.0f));
    system->SetParticles(std::vector<Particle>{At({0, 0, 0}, 2.0f, 1.0f)});
    // With the burst at x = 5, the world target (5, 8, 0) is (0, 8, 0) in its own axes. An eighth
    // of 8 gives y = 1, while an unconverted target would also drag x to 0.625.
    flight.Step(*system, Vector3(5.0f, 8.0f, 0.0f));
    EXPECT_NEAR(Live()[0].position.y, 1.0f, 1e-4f);
    EXPECT_NEAR(Live()[0].position.x, 0.0f, 1e-4f);
}

TEST_F(CoinFlightTest, AnArrivalPunchesTheCounterIconWhichEasesBackAndGetsItsScaleBackWhenTheBurstGoes) {
    Engine::Transform& counter = Engine::GameObject::Create("CoinsCounter").GetTransform();
    // Counter and icon start at different scales, so the checks show which of the two the effect
    // remembers and punches.
    counter.SetLocalScale(Vector3(1.3f));
    icon->SetLocalScale(Vector3(0.5f));
    auto& goal = burst->AddComponent<Tavrel::ParticleSystemGoal_FX>();
    goal.particleSystem1 = Engine::Ref<Engine::ParticleSystem>(*system);
    burst->SetActive(true);

    // No coin counter in the scene: the burst plays untouched.
    system->SetParticles(std::vector<Particle>{At({0, 9.9f, 0}, 1.0f, 0.5f)});
    RunFrames(1);
    ASSERT_EQ(system->ParticleCount(), 1);
    EXPECT_FLOAT_EQ(Live()[0].position.y, 9.9f);

    goal.SetTarget({Engine::Ref<Engine::Transform>(counter), Engine::Ref<Engine::Transform>(*icon)});
    EXPECT_EQ(goal.TargetScale(), Vector3(0.5f));
    RunFrames(1);
    EXPECT_EQ(system->ParticleCount(), 0);
    // Punched to 0.85, then a third of the way back in a frame of 1/60 s (20 per second).
    EXPECT_NEAR(icon->GetLocalScale().x, 0.85f - 0.35f / 3.0f, 1e-4f);
    RunFrames(1);
    // Each frame keeps two thirds of what is left above the resting scale: 0.35 × 4/9 is about
    // 0.156 after two frames, so the icon stands near 0.656.
    EXPECT_NEAR(icon->GetLocalScale().x, 0.5f + 0.35f * 4.0f / 9.0f, 1e-4f);

    goal.SetEnabled(false);
    EXPECT_EQ(icon->GetLocalScale(), Vector3(0.5f));
    // The icon returns to the 0.5 it had when it became the target, but the counter ends at one,
    // not at its earlier 1.3.
    EXPECT_EQ(counter.GetLocalScale(), Vector3(1.0f));
}

TEST_F(CoinFlightTest, ThePanelVariantPunchesItsTargetFromScaleOneAndPutsItBackWhenDestroyed) {
    auto& goal = burst->AddComponent<Modules::UI::ParticleSystemGoal_FX>();
    goal.particleSystem1 = Engine::Ref<Engine::ParticleSystem>(*system);
    burst->SetActive(true);
    EXPECT_EQ(goal.GetTarget(), nullptr) << "no coin panel has opened";
    goal.SetTarget(*icon);
    // The first coin is already near enough to arrive, while the newborn one ten units away has
    // hardly any pull yet and must survive the frame.
    system->SetParticles(std::vector<Particle>{At({0, 9.9f, 0}, 1.0f, 0.5f), At({0, 0, 0}, 1.0f, 1.0f)});
    RunFrames(1);
    EXPECT_EQ(system->ParticleCount(), 1);
    // The punch goes from 1 to 1.7 and a third of the 0.7 is taken back within the same frame,
    // leaving about 1.467.
    EXPECT_NEAR(icon->GetLocalScale().x, 1.7f - 0.7f / 3.0f, 1e-4f);
    Engine::Object::Destroy(burst);
    // Destroy is carried out as the frame runs, so the scale is checked after one. The icon is an
    // object of its own and outlives the burst.
    RunFrames(1);
    EXPECT_EQ(icon->GetLocalScale(), Vector3(1.0f));
}

} // namespace CoinFlightTesting
