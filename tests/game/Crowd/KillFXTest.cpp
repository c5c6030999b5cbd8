/*
 * Calls the burst methods of KillFX on a member and inspects what appears beside it under the same
 * parent. The fixture gives KillFX one inactive prototype per effect, and the tests tell bursts
 * apart by the prototype's name. Thresholds decide how often a burst is made and the member's
 * height can rule it out, so both are set before counting. A probe component on the colourable
 * prototypes records the tint that reaches a burst.
 */
#include "WorldFixture.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "game/Crowd/KillFX.h"
#include "game/Palette/ColoringParticleSystem.h"
#include "game/Palette/IColoredParticles.h"

#include <gtest/gtest.h>

#include <functional>

namespace Tavrel::Testing {
namespace {

using Engine::GameObject;
using Engine::Vector3;

// A particle system stand-in: remembers the tint it was given (copies keep it).
class TintProbe final : public Engine::Component, public Palitra::IColoredParticles {
public:
    // Starts at zero, so a burst that was never tinted cannot pass the check for 1.1 in green.
    Engine::Color first{0.0f};
    // Keeps just the colour at the start of the gradient, which is the light end that the tint
    // test checks.
    void SetStartColorRandomFromGradient(const Engine::Gradient& gradient) override {
        first = gradient.Evaluate(0.0f);
    }
    static void Reflect(Engine::TypeBuilder<TintProbe>& /*type*/) {}
};

class KillFXTest : public TestSupport::WorldFixture {
protected:
    KillFXTest() {
        // Both types are registered before Colourable adds them to a prototype further down.
        Engine::TypeRegistry::RegisterComponent<TintProbe>("TintProbe");
        Engine::TypeRegistry::RegisterComponent<Palitra::ColoringParticleSystem>("ColoringParticleSystem");
        // A fixed seed makes the random draws repeat from run to run, so the counted shares do not
        // vary between runs.
        Engine::Random::InitState(3);
        // Every effect is a prototype of its own, kept inactive outside the member's parent.
        KillFX::Effects effects;
        effects.killArrow = Engine::TemplateRef<>(Effect("Arrow"));
        effects.killFight = Engine::TemplateRef<>(Effect("Fight"));
        effects.killFloor = Engine::TemplateRef<>(Effect("Floor"));
        effects.hitBoss = Engine::TemplateRef<>(Effect("HitBoss"));
        effects.puffFight = Engine::TemplateRef<>(Effect("Puff"));
        effects.coloringFight = KillFX::Coloring(Colourable("FightColor"));
        effects.coloringFightBoss = KillFX::Coloring(Colourable("BossColor"));
        effects.coloringFloor = KillFX::Coloring(Colourable("FloorColor"));
        killFX.SetEffects(effects);
    }

    // The name matters: Bursts finds an effect by it, so two effects with one name would be
    // counted together.
    GameObject& Effect(const std::string& name) {
        GameObject& effect = GameObject::Create(name);
        effect.SetActive(false);
        return effect;
    }
    // Puts the probe beside the ColoringParticleSystem, so the colour handed to a burst ends up
    // where a test can read it.
    GameObject& Colourable(const std::string& name) {
        GameObject& effect = Effect(name);
        effect.AddComponent<TintProbe>();
        effect.AddComponent<Palitra::ColoringParticleSystem>();
        return effect;
    }

    /// Bursts left under the member's parent by `count` calls of `make` at height `y`, by name.
    int Bursts(const std::function<void()>& make, float y, int count, const std::string& name) {
        // The height is set before the calls because some bursts depend on whether the member
        // stands on the ground.
        member.GetTransform().SetPosition({1.0f, y, 2.0f});
        for (int i = 0; i < count; ++i) {
            make();
        }
        int found = 0;
        // Walks from the last child down, since destroying a child shifts those after it to lower
        // indices.
        for (int i = parent.GetTransform().GetChildCount(); i-- > 0;) {
            GameObject& child = parent.GetTransform().GetChild(i).GetGameObject();
            // The member is spared, but bursts of other names are destroyed as well, uncounted.
            // The next case therefore starts with the member alone under the parent.
            if (&child != &member) {
                found += child.GetName() == name ? 1 : 0;
                Engine::Object::DestroyImmediate(&child);
            }
        }
        return found;
    }

    // These fields are initialised in the order written, parent, member, killFX, and before the
    // constructor body, which already hands the effects to killFX. Moving killFX above member
    // would use an unset reference.
    GameObject& parent = GameObject::Create("CrowdParent");
    GameObject& member = [this]() -> GameObject& {
        GameObject& object = GameObject::Create("Member");
        object.GetTransform().SetParent(&parent.GetTransform(), false);
        return object;
    }();
    KillFX& killFX = member.AddComponent<KillFX>();
};

TEST_F(KillFXTest, ThresholdsSkipBurstsAndTheFightBurstNeedsTheGround) {
    const Engine::Color red(1.0f, 0.0f, 0.0f, 1.0f);
    struct Case {
        const char* what;
        std::function<void(KillFX&)> make;
        float threshold;
        float y;
        const char* name;
        int expected; // of 40 calls
    };
    // Threshold 0 lets every call through and 1 lets none. For the ground rule, a boss burst at y
    // = 0.01 still appears while a fight burst at 0.02 does not. The floor, plain fight and boss
    // hit bursts appear at heights well above that, so they are free of the rule.
    const Case cases[] = {
        {"fight, always", [&](KillFX& k) { k.CreateFightFXColor(red); }, 0.0f, 0.0f, "FightColor", 40},
        {"fight, never", [&](KillFX& k) { k.CreateFightFXColor(red); }, 1.0f, 0.0f, "FightColor", 0},
        {"fight, airborne", [&](KillFX& k) { k.CreateFightFXColor(red); }, 0.0f, 0.02f, "FightColor", 0},
        {"boss, airborne", [&](KillFX& k) { k.CreateFightBossFXColor(red); }, 0.0f, 0.5f, "BossColor", 0},
        {"boss, ground", [&](KillFX& k) { k.CreateFightBossFXColor(red); }, 0.0f, 0.01f, "BossColor", 40},
        {"floor, airborne", [&](KillFX& k) { k.CreateFloorFXColor(red); }, 0.0f, 0.5f, "FloorColor", 40},
        {"arrow, airborne", [&](KillFX& k) { k.CreateFxFromArrow(); }, 0.0f, 0.5f, "Arrow", 0},
        {"arrow, ground", [&](KillFX& k) { k.CreateFxFromArrow(); }, 0.0f, 0.0f, "Arrow", 40},
        {"plain fight, airborne", [&](KillFX& k) { k.CreateFxFromFight(); }, 0.0f, 0.5f, "Fight", 40},
        {"plain floor", [&](KillFX& k) { k.FloorKillFx(); }, 1.0f, 0.0f, "Floor", 0},
        {"boss hit", [&](KillFX& k) { k.HitFxBoss(); }, 0.0f, 3.0f, "HitBoss", 40},
        {"puff",
         [&](KillFX& k) {
             k.PuffFx({0.0f, 2.0f, 0.0f});
         },
         0.0f, 0.0f, "Puff", 40},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const float t = c.threshold;
        // The same value goes into all five thresholds, so a case need not know which one its
        // effect reads.
        killFX.SetThresholds({t, t, t, t, t});
        EXPECT_EQ(Bursts([&] { c.make(killFX); }, c.y, 40, c.name), c.expected);
    }
}

TEST_F(KillFXTest, AThresholdOfSevenTenthsShowsAboutThreeBurstsInTen) {
    killFX.SetThresholds({0.7f, 0.7f, 0.7f, 0.7f, 0.7f});
    const int shown =
        Bursts([&] { killFX.CreateFightFXColor(Engine::Color(1.0f)); }, 0.0f, 1000, "FightColor");
    // A burst appears when the draw passes 0.7, a chance of 0.3, so about 300 of 1000 calls. The
    // spread of such a count is about 14.5, which makes the margin of 50 more than three times
    // that.
    EXPECT_GT(shown, 250);
    EXPECT_LT(shown, 350);
}

TEST_F(KillFXTest, ABurstIsTintedAndLeftBesideTheMember) {
    // The test needs its single call to leave a burst, so chance is taken out first.
    killFX.SetProbabilityAbsolute();
    member.GetTransform().SetPosition({1.0f, 0.0f, 2.0f});
    const Engine::Color green(0.0f, 1.0f, 0.0f, 1.0f);
    killFX.CreateFightFXColor(green);
    ASSERT_EQ(parent.GetTransform().GetChildCount(), 2);
    // The member was parented in the fixture and holds index 0, so the burst is the child at index
    // 1.
    GameObject& burst = parent.GetTransform().GetChild(1).GetGameObject();
    const Vector3 at = burst.GetTransform().GetPosition();
    EXPECT_FLOAT_EQ(at.x, 1.0f);
    EXPECT_FLOAT_EQ(at.z, 2.0f);
    EXPECT_GE(at.y, 0.0f);
    EXPECT_LE(at.y, 0.01f);
    // Light = colour + the additive (0.1, 0.1, 0.1): the burst carries the member's colour.
    const TintProbe* tint = burst.GetComponent<TintProbe>();
    ASSERT_NE(tint, nullptr);
    // y is the green channel, 1.0 + 0.1 = 1.1, which also shows that the sum is not clamped to 1.
    // x is red, 0.0 + 0.1 = 0.1.
    EXPECT_NEAR(tint->first.y, 1.1f, 1e-5f);
    EXPECT_NEAR(tint->first.x, 0.1f, 1e-5f);
    // The member goes; its burst stays.
    Engine::Object::DestroyImmediate(&member);
    EXPECT_EQ(parent.GetTransform().GetChildCount(), 1);
}

} // namespace
} // namespace Tavrel::Testing
