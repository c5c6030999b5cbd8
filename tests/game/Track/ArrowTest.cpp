// The shipped arrow in flight with the shipped members: what a strike does to each kind of member
// and how it is counted, what it passes through, when it goes back to the pool, its impact on the
// road, a re-used copy starting clean, and a step that never carries it across a member.
#include "ShooterFixture.h"

#include "engine/assets/Diagnostics.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Rotation.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"

#include <glm/geometric.hpp>

namespace HazardTesting {
namespace {

using Tavrel::Arrow;

class ArrowTest : public ShooterFixture {
protected:
    ArrowTest() { Pool(4); }

    /// A crowd of one shipped member at (0, 0, 0).
    Human& Member(std::string_view id) {
        Crowd& crowd = UnderLevel(CrowdOf(id, Vector3(0.0f), {Vector3(0.0f)}));
        RunFrames(1);
        return *crowd.Humans().front();
    }
    /// Steps until the arrow is no longer flying (at most `steps`).
    void FlyOut(const Arrow& arrow, int steps = 200) {
        for (int i = 0; i < steps && arrow.IsFlying(); ++i) {
            RunFrames(1);
        }
    }
};

TEST_F(ArrowTest, AStrikeKillsByChanceAndNeverTheBannerCarrierAShieldMemberOrWithoutDamage) {
    struct Case {
        const char* name;
        const char* member;
        float chance;
        bool lead;
        bool damage;
        bool dies;
    };
    const Case cases[] = {
        {"chance 0", "template:crowd/human_player", 0.0f, false, true, false},
        {"chance 1", "template:crowd/human_player", 1.0f, false, true, true},
        {"banner carrier", "template:crowd/human_player", 1.0f, true, true, false},
        {"shield member", "template:crowd/human_shield", 1.0f, false, true, false},
        {"no damage", "template:crowd/human_player", 1.0f, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        tally->Clear();
        ledger->Clear();
        Human& member = Member(c.member);
        if (c.lead) {
            member.SetupLeader(true);
        }
        const Engine::Ref<Human> target(&member);
        Arrow& arrow = Shoot(Vector3(0.0f, 0.5f, -4.0f), &member);
        arrow.SetPercentToKillHuman(c.chance);
        arrow.SetIsDamage(c.damage);
        FlyOut(arrow);

        EXPECT_TRUE(arrow.IsGone());
        EXPECT_TRUE(InPool(arrow.GetGameObject())) << "the arrow goes at once, whatever the strike did";
        EXPECT_EQ(tally->ArrowsHit(), 1);
        EXPECT_EQ(tally->ArrowsKilled(), c.dies ? 1 : 0);
        EXPECT_EQ(ledger->PlayerLosses(Arrow::ARROW_LOSS), c.dies ? 1 : 0);
        ASSERT_TRUE(target);
        EXPECT_EQ(target->MarkForDestroy(), c.dies);
        if (Crowd* crowd = target->GetCrowd()) {
            Engine::Object::DestroyImmediate(&crowd->GetGameObject());
        }
        if (target) {
            Engine::Object::DestroyImmediate(&target->GetGameObject());
        }
    }
}

TEST_F(ArrowTest, ItPassesEnemyMembersAndTriggerVolumesAndStrikesTheMemberBehindThem) {
    Human& target = Member("template:crowd/human_player");
    Crowd& enemies = UnderLevel(CrowdOf("template:test/archer", Vector3(0.0f, 0.0f, -3.0f), {Vector3(0.0f)}));
    // A crowd-level sensor on PLAYER across the flight, as the player's crowd may carry.
    Engine::GameObject& sensor = Engine::GameObject::Create("Sensor");
    sensor.SetLayer(*Engine::Layers::NameToLayer("PLAYER"));
    sensor.GetTransform().SetPosition(Vector3(0.0f, 0.5f, -1.5f));
    sensor.AddComponent<Engine::BoxCollider>(Vector3(4.0f, 2.0f, 0.5f)).SetIsTrigger(true);
    RunFrames(1);
    const Engine::Ref<Human> enemy(enemies.Humans().front());

    Arrow& arrow = Shoot(Vector3(0.0f, 0.5f, -6.0f), &target);
    arrow.SetPercentToKillHuman(1.0f);
    // Told directly as well, in case a layer table lets the two meet.
    arrow.OnTriggerEnter(*enemy->GetComponent<Engine::Collider>());
    arrow.OnTriggerEnter(*sensor.GetComponent<Engine::Collider>());
    EXPECT_TRUE(arrow.IsFlying());
    FlyOut(arrow);

    EXPECT_TRUE(target.MarkForDestroy());
    ASSERT_TRUE(enemy);
    EXPECT_FALSE(enemy->MarkForDestroy());
    EXPECT_EQ(tally->ArrowsHit(), 1);
}

TEST_F(ArrowTest, ItGoesBackToThePoolWhenItsTargetIsGoneOrItsTimeIsOut) {
    Human& near = Member("template:crowd/human_player");
    Arrow& lost = Shoot(Vector3(0.0f, 0.5f, -8.0f), &near);
    RunFrames(2);
    Engine::Object::DestroyImmediate(&near.GetGameObject());
    RunFrames(1);
    EXPECT_TRUE(InPool(lost.GetGameObject())) << "target gone";

    Crowd& far =
        UnderLevel(CrowdOf("template:crowd/human_player", Vector3(0.0f, 0.0f, 150.0f), {Vector3(0.0f)}));
    RunFrames(1);
    Arrow& late = Shoot(Vector3(0.0f, 0.5f, 0.0f), far.Humans().front().Get());
    RunFrames(static_cast<int>((Arrow::LIFETIME - 0.1f) / STEP));
    EXPECT_TRUE(late.IsFlying()) << "still in the air just before its time";
    RunFrames(static_cast<int>(0.2f / STEP));
    EXPECT_TRUE(InPool(late.GetGameObject())) << "time out";
    EXPECT_EQ(tally->ArrowsHit(), 0);
}

TEST_F(ArrowTest, OnTheRoadItPlaysItsImpactThenGoesAndTheReusedCopyStartsClean) {
    Pool(1); // registered last: its one copy serves every shot
    Human& target = Member("template:crowd/human_player");
    Engine::GameObject& wall = Ground(0.0f, -2.0f, Vector3(4.0f, 2.0f, 0.3f), 1.5f);
    Arrow& arrow = Shoot(Vector3(0.0f, 0.5f, -5.0f), &target);
    arrow.SetPercentToKillHuman(1.0f);
    for (int i = 0; i < 100 && !arrow.IsImpacting(); ++i) {
        RunFrames(1);
    }
    ASSERT_TRUE(arrow.IsImpacting());
    EXPECT_FALSE(arrow.Coll()->IsEnabled());
    EXPECT_FALSE(arrow.RenderObject()->IsActiveSelf());
    EXPECT_TRUE(arrow.ImpactFX()->IsPlaying());
    const Vector3 heading = arrow.ImpactFX()->GetTransform().GetForward();
    EXPECT_NEAR(heading.y, 0.0f, 1e-4f) << "the effect lies level with the road";
    EXPECT_GT(heading.z, 0.9f) << "along the flight";
    RunFrames(10);
    EXPECT_TRUE(arrow.IsImpacting()) << "it stays while its effect plays";
    EXPECT_TRUE(arrow.GetGameObject().IsActiveSelf());
    for (int i = 0; i < 100 && arrow.GetGameObject().IsActiveSelf(); ++i) {
        RunFrames(1);
    }
    EXPECT_TRUE(InPool(arrow.GetGameObject()));
    EXPECT_FALSE(target.MarkForDestroy());

    Engine::Object::DestroyImmediate(&wall);
    Arrow& again = Shoot(Vector3(0.0f, 0.5f, -5.0f), &target);
    ASSERT_EQ(&again, &arrow) << "the pool's one copy";
    EXPECT_TRUE(again.IsFlying());
    EXPECT_TRUE(again.Coll()->IsEnabled());
    EXPECT_TRUE(again.RenderObject()->IsActiveSelf());
    EXPECT_FALSE(again.ImpactFX()->IsAlive());
    FlyOut(again);
    EXPECT_TRUE(target.MarkForDestroy()) << "the re-used arrow strikes";
}

// A step down to a member near the road may touch both; whichever the physics reports first, the
// member is struck (a low kerb here, made before the member so that it is reported first).
TEST_F(ArrowTest, AMemberTouchedInTheStepThatReachesTheRoadIsStruck) {
    Ground(0.0f, -0.3f, Vector3(2.0f, 0.45f, 0.1f), 0.45f);
    Human& target = Member("template:crowd/human_player");
    Arrow& arrow = Shoot(Vector3(0.0f, 0.5f, -0.6f), &target);
    arrow.SetPercentToKillHuman(1.0f);
    RunFrames(1);
    EXPECT_TRUE(arrow.IsGone());
    EXPECT_FALSE(arrow.IsImpacting());
    EXPECT_TRUE(target.MarkForDestroy());
}

TEST_F(ArrowTest, OnItsAimedPointItKeepsItsHeading) {
    Human& target = Member("template:crowd/human_player");
    target.DisableColliders();
    Engine::GameObject& object = MyUtilites::ObjectPool::Spawn(
        ArrowTemplate(), Vector3(0.0f, Arrow::TARGET_CENTER_HEIGHT, 0.0f), Engine::Rotation::Euler(0, 90, 0));
    Arrow& arrow = *object.GetComponent<Arrow>();
    arrow.Init(&target);
    const Engine::Quaternion turned = object.GetTransform().GetRotation();
    EXPECT_LT(Engine::Rotation::Angle(turned, Engine::Rotation::Euler(0, 90, 0)), 1e-3f);

    RunFrames(1);
    const Vector3 at = object.GetTransform().GetPosition();
    ASSERT_TRUE(Finite(at));
    EXPECT_NEAR(at.x, arrow.Speed(), 1e-5f) << "one step along its heading (+x)";
    EXPECT_NEAR(at.z, 0.0f, 1e-5f);
}

// Against a member running at it (the crowd's 12 units a second), from any height a shooter
// shoots from: the strike must come before the arrow passes the member, or a step carried it
// across the member (and a step down to a member near the road touches the member, not only the
// road).
TEST_F(ArrowTest, NoStepCarriesItAcrossAMemberRunningAtIt) {
    constexpr float CROWD_STEP = 12.0f * STEP;
    // Directions an archer (half a unit up) or a tower (up to 6.5) shoots from, each from
    // distances 0.05 apart over more than a step, so that the last step before the member ends
    // anywhere along a step.
    const Vector3 ways[] = {
        {0.0f, 0.0f, -1.0f}, {0.45f, 0.0f, -0.9f}, {0.0f, 1.0f, -1.0f}, {-0.3f, 0.6f, -0.8f}};
    std::vector<Vector3> starts;
    for (const Vector3& way : ways) {
        for (int k = 0; k < 16; ++k) {
            starts.push_back(Vector3(0.0f, 0.5f, 0.0f) +
                             glm::normalize(way) * (4.0f + 0.05f * static_cast<float>(k)));
        }
    }
    starts.push_back(Vector3(0.4f, 6.5f, -0.2f)); // straight down from a tower's top
    Human& target = Member("template:crowd/human_player");
    target.Rb()->SetIsKinematic(true);
    int hits = 0;
    for (const Vector3& start : starts) {
        SCOPED_TRACE(testing::Message() << "from " << start.x << ", " << start.y << ", " << start.z);
        target.GetTransform().SetPosition(Vector3(0.0f));
        Arrow& arrow = Shoot(start, &target);
        arrow.SetPercentToKillHuman(0.0f);
        const Vector3 run = glm::normalize(Vector3(start.x, 0.0f, start.z)) * CROWD_STEP;
        // Past its aimed point an arrow turns back: a heading turned by more than a right angle.
        Vector3 heading = arrow.GetTransform().GetForward();
        for (int i = 0; i < 100 && arrow.IsFlying(); ++i) {
            target.GetTransform().SetPosition(target.GetTransform().GetPosition() + run);
            RunFrames(1);
            const Vector3 now = arrow.GetTransform().GetForward();
            ASSERT_GT(glm::dot(now, heading), 0.0f) << "it passed the member unseen at step " << i;
            heading = now;
        }
        EXPECT_TRUE(arrow.IsGone()) << "struck, not grounded";
        EXPECT_EQ(tally->ArrowsHit(), ++hits);
    }
}

TEST_F(ArrowTest, AnArrowShortOfItsPartsIsReportedAndCopes) {
    constexpr std::string_view BARE = R"({"name": "BareArrow", "layer": "ARROW", "components": [
        {"type": "Arrow", "_speed": 0.3}]})";
    Engine::GameObject& bare = Template("template:test/bare_arrow", BARE);
    Engine::Diagnostics problems;
    Engine::DataCheck check(problems, "bare_arrow.json", "/components/0");
    bare.GetComponent<Arrow>()->CheckData(check);
    EXPECT_EQ(check.Reported(), 3) << problems.ToString();
    for (const char* field : {"/_coll", "/_renderObject", "/_impactFX"}) {
        EXPECT_NE(problems.ToString().find(field), std::string::npos) << field << "\n" << problems.ToString();
    }

    Human& far = Member("template:crowd/human_player");
    Engine::LogCapture log;
    std::vector<Engine::Ref<Arrow>> arrows;
    for (int i = 0; i < 2; ++i) {
        Arrow& arrow =
            *Spawn(bare, Vector3(0.0f, 0.5f, -100.0f), &level->GetTransform()).GetComponent<Arrow>();
        arrow.Init(&far);
        arrows.emplace_back(&arrow);
    }
    RunFrames(static_cast<int>((Arrow::LIFETIME + 0.1f) / STEP));
    EXPECT_EQ(log.Count("Arrow on"), 1) << "once for the template\n" << log.Text();
    for (const Engine::Ref<Arrow>& arrow : arrows) {
        EXPECT_FALSE(arrow) << "not a pool's copy: destroyed when its time is out";
    }
}

} // namespace
} // namespace HazardTesting
