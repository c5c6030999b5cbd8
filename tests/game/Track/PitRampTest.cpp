// Pits and ramps with the shipped members: a pit swallows members of every crowd, counts them and
// gets rid of them once they are far below the road; a ramp throws members up as they leave it,
// once per jump, and a curve of no length throws nobody.
#include "CrowdHazardFixture.h"

#include "engine/physics/Rigidbody.h"
#include "game/Track/Pit.h"
#include "game/Track/Ramp.h"

namespace HazardTesting {
namespace {

// A pit hole 4 wide and 4 long at the origin of its object, from 1.5 under the road to 1 above.
constexpr std::string_view PIT = R"({"layer": "OBSTACLE", "components": [
    {"type": "Pit", "_tag": "pit"},
    {"type": "BoxCollider", "isTrigger": true, "size": [4, 2.5, 4], "center": [0, -0.25, 0]}]})";

class PitTest : public CrowdHazardFixture {};

TEST_F(PitTest, APitSwallowsEnemyAndPlayerMembersAndDropsThemFarBelowTheRoad) {
    Ground(0.0f, 0.0f, Vector3(7.0f, 4.0f, 6.0f)); // the road before the pit; nothing under it
    Hazard("template:test/pit", PIT, Vector3(0.0f, 0.0f, 10.0f));
    std::vector<int> playerCounts;
    std::vector<int> enemyCounts;
    Crowd& players =
        CrowdOf("template:crowd/human_player", Vector3(0.0f, 0.0f, 0.0f),
                {Vector3(0.0f), Vector3(-1.0f, 0.0f, 10.0f), Vector3(1.0f, 0.0f, 10.0f)}, &playerCounts);
    Crowd& enemies = CrowdOf("template:crowd/human_enemy", Vector3(0.0f, 0.0f, 0.0f),
                             {Vector3(0.5f, 0.0f, 0.0f), Vector3(0.0f, 0.0f, 10.5f)}, &enemyCounts);
    Engine::LogCapture log;
    const Engine::Ref<Human> playerVictim(players.GetTransform().GetChild(1).GetComponent<Human>());
    const Engine::Ref<Human> enemyVictim(enemies.GetTransform().GetChild(1).GetComponent<Human>());

    RunFrames(4);
    EXPECT_EQ(players.CountHuman(), 1);
    EXPECT_EQ(enemies.CountHuman(), 1) << "a pit takes members of any crowd";
    EXPECT_EQ(playerCounts, (std::vector<int>{3, 2, 1}));
    EXPECT_EQ(enemyCounts, (std::vector<int>{2, 1}));
    for (const Engine::Ref<Human>& victim : {playerVictim, enemyVictim}) {
        ASSERT_TRUE(victim);
        EXPECT_TRUE(victim->FellInPit());
        EXPECT_EQ(victim->Rb()->GetConstraints(), Engine::RigidbodyConstraints::None);
        EXPECT_TRUE(victim->Rb()->GetUseGravity());
        EXPECT_EQ(victim->LostTo(), "pit");
    }
    EXPECT_EQ(ledger->PlayerLosses("pit"), 2);
    ASSERT_EQ(ledger->Kinds().size(), 1u);
    EXPECT_EQ(ledger->Kinds()[0].other, 1);

    // They fall with their colliders off; once far below the road they are gone, quietly.
    RunFrames(150);
    EXPECT_FALSE(playerVictim) << "a pit's victim still falls at y = "
                               << playerVictim->GetTransform().GetPosition().y;
    EXPECT_FALSE(enemyVictim);
    EXPECT_EQ(log.Count("fell below the road"), 0) << log.Text();
    EXPECT_EQ(players.CountHuman(), 1) << "the member on the road stays";
    EXPECT_EQ(events->Count(Tavrel::GameEventType::ALL_HUMAN_IN_CROWD_PALYER_DESTROY), 0);
}

TEST_F(PitTest, APitThatTakesTheLastMembersEndsTheCrowd) {
    Hazard("template:test/pit", PIT, Vector3(0.0f, 0.0f, 10.0f));
    Crowd& players = CrowdOf("template:crowd/human_player", Vector3(0.0f, 0.0f, 10.0f),
                             {Vector3(0.0f), Vector3(0.5f, 0.0f, 0.0f)});
    const Engine::Ref<Crowd> crowd(&players);
    RunFrames(5);
    EXPECT_FALSE(crowd) << "the emptied crowd ended and went";
    EXPECT_EQ(events->Count(Tavrel::GameEventType::ALL_HUMAN_IN_CROWD_PALYER_DESTROY), 1);
}

class RampTest : public CrowdHazardFixture {
protected:
    /// A ramp 7 wide and 3 long at the origin of its object with the given jump curve.
    Tavrel::Ramp& RampWith(std::string_view curve) {
        const std::string json = std::string(R"({"layer": "OBSTACLE", "components": [
            {"type": "Ramp", "_tag": "ramp", "_jumpY": )") +
                                 std::string(curve) + R"(},
            {"type": "BoxCollider", "isTrigger": true, "size": [7, 1, 3], "center": [0, 0.5, 0]}]})";
        return *Hazard("template:test/ramp", json, Vector3(0.0f, 0.0f, 10.0f)).GetComponent<Tavrel::Ramp>();
    }
    /// Moves a member to (x, its y, z) as a step would see it.
    static void Put(Human& member, float z) {
        const Vector3 at = member.GetTransform().GetPosition();
        member.GetTransform().SetPosition(Vector3(at.x, at.y, z));
    }
};

TEST_F(RampTest, AMemberLeavingTheRampWhileItJumpsDoesNotJumpAgain) {
    Ground(0.0f, 10.0f, Vector3(7.0f, 4.0f, 40.0f));
    RampWith("[[0, 1], [0.5, 2], [1, 0]]");
    Crowd& players = CrowdOf("template:crowd/human_player", Vector3(0.0f, 0.0f, 10.0f), {Vector3(0.0f)});
    RunFrames(2);
    Human& member = *players.Humans()[0];
    ASSERT_FALSE(member.IsJump());

    Put(member, 20.0f); // off the ramp: the jump starts
    RunFrames(2);
    ASSERT_TRUE(member.IsJump());
    EXPECT_GT(member.GetTransform().GetPosition().y, 0.9f);

    RunFrames(20); // 0.4 s into the jump: back onto the ramp and off it again
    Put(member, 10.0f);
    RunFrames(2);
    Put(member, 20.0f);
    RunFrames(2);
    EXPECT_TRUE(member.IsJump());
    RunFrames(26); // 1 s after the first exit (plus a step): the first jump has ended
    EXPECT_FALSE(member.IsJump()) << "a second jump began on the second exit";
    EXPECT_NEAR(member.GetTransform().GetPosition().y, 0.0f, 0.05f);
}

TEST_F(RampTest, ACurveOfNoLengthThrowsNobodyAndSaysSoOnce) {
    for (const char* curve : {"[]", "[[0, 1.5]]"}) {
        SCOPED_TRACE(curve);
        Ground(0.0f, 10.0f, Vector3(7.0f, 4.0f, 40.0f));
        Tavrel::Ramp& ramp = RampWith(curve);
        Crowd& players = CrowdOf("template:crowd/human_player", Vector3(0.0f, 0.0f, 10.0f),
                                 {Vector3(0.0f), Vector3(1.0f, 0, 0)});
        Engine::LogCapture log;
        RunFrames(2);
        for (const Engine::Ref<Human>& member : players.Humans()) {
            Put(*member, 20.0f);
        }
        RunFrames(2);
        for (const Engine::Ref<Human>& member : players.Humans()) {
            EXPECT_FALSE(member->IsJump());
        }
        EXPECT_EQ(log.Count("_jumpY has no keys after time 0"), 1) << log.Text();
        Engine::Object::DestroyImmediate(&players.GetGameObject());
        Engine::Object::DestroyImmediate(&ramp.GetGameObject());
        Engine::Object::DestroyImmediate(Engine::GameObject::Find("Ground"));
        RunFrames(1);
    }
}

TEST_F(RampTest, JumpAlongACurveOfNoLengthLeavesTheMemberWhereItIs) {
    Crowd& players = CrowdOf("template:crowd/human_player", Vector3(0.0f, 1.0f, 0.0f), {Vector3(0.0f)});
    RunFrames(1);
    Human& member = *players.Humans()[0];
    member.Rb()->SetIsKinematic(true);
    for (const Engine::Curve& curve : {Engine::Curve(), Engine::Curve::Constant(0.0f, 0.0f, 2.0f)}) {
        member.GetTransform().SetPosition(Vector3(0.0f, 1.0f, 0.0f));
        member.Jump(curve);
        EXPECT_FALSE(member.IsJump());
        RunFrames(2);
        EXPECT_FLOAT_EQ(member.GetTransform().GetPosition().y, 1.0f) << "snapped to the road's height";
    }
}

} // namespace
} // namespace HazardTesting
