// The kill floor with the shipped members: a player member (or one the boss threw) that lands on
// it leaves its crowd through the crowd, splashes and is destroyed; a crowd emptied this way ends
// with its events; enemy members are not its business.
#include "CrowdHazardFixture.h"

#include "engine/render/Camera.h"
#include "game/Track/FloorKill.h"
#include "game/Track/LavaFX.h"

namespace HazardTesting {
namespace {

// Lays a wide kill floor under the level root, lets crowds of shipped members fall on it, and
// checks the crowd's count, the loss ledger and the events. There is no road unless a test calls
// Ground, so members have nothing but the floor below them. Members and crowds that may go are
// watched through Engine::Ref, which turns false once its object is destroyed. The lava backdrop
// test at the end does without this floor.
class FloorKillTest : public CrowdHazardFixture {
protected:
    FloorKillTest() {
        events->Listen(Tavrel::GameEventType::I_READY_SELFDESTROY);
        Engine::GameObject& floor = Engine::GameObject::Create("Lava");
        floor.SetLayer(*Engine::Layers::NameToLayer("LAVA"));
        floor.GetTransform().SetParent(&level->GetTransform(), false);
        floor.GetTransform().SetPosition(Vector3(0.0f, -0.75f, 0.0f)); // top at y = -0.25
        floor.AddComponent<Engine::BoxCollider>(Vector3(40.0f, 1.0f, 40.0f));
        floor.AddComponent<Tavrel::FloorKill>();
    }
};

// The start heights 0, 1.2 and 2.5 spread the landings out, so the losses come one at a time and
// the counts read 2, 1, 0.
TEST_F(FloorKillTest, PlayerMembersOnTheFloorLeaveTheirCrowdAndTheLastEndIt) {
    std::vector<int> counts;
    Crowd& players =
        CrowdOf("template:crowd/human_player", Vector3(0.0f, 0.0f, 0.0f),
                {Vector3(0.0f, 0.0f, 0.0f), Vector3(1.0f, 1.2f, 0.0f), Vector3(-1.0f, 2.5f, 0.0f)}, &counts);
    RunFrames(1);
    // Drops anything reported while the crowd was being set up, leaving just the losses.
    counts.clear();
    const Engine::Ref<Human> first = players.Humans()[0];

    RunFrames(20); // the members' drag makes a slow fall: about 0.3 s for the first
    EXPECT_FALSE(first) << "a member on the kill floor is destroyed";
    EXPECT_EQ(players.CountHuman(), 2);
    EXPECT_EQ(counts, (std::vector<int>{2}));
    EXPECT_EQ(ledger->PlayerLosses(Tavrel::HazardLosses::FLOOR), 1);

    // Taken while the crowd still exists: after the next frames `players` refers to a destroyed
    // object, so the later checks use this ref, the counts and the ledger.
    const Engine::Ref<Crowd> crowd(&players);
    RunFrames(100);
    EXPECT_EQ(counts, (std::vector<int>{2, 1, 0}));
    EXPECT_EQ(ledger->PlayerLosses(Tavrel::HazardLosses::FLOOR), 3);
    EXPECT_FALSE(crowd) << "the emptied crowd ended and went";
    EXPECT_EQ(events->Count(Tavrel::GameEventType::ALL_HUMAN_IN_CROWD_PALYER_DESTROY), 1);
    EXPECT_EQ(events->Count(Tavrel::GameEventType::I_READY_SELFDESTROY), 0)
        << "they leave, they are not killed";
}

TEST_F(FloorKillTest, AThrownMemberDiesOnTheFloorAndAnEnemyMemberIsLeftAlone) {
    Crowd& players = CrowdOf("template:crowd/human_player", Vector3(0.0f, 0.0f, 0.0f),
                             {Vector3(0.0f, 0.3f, 0.0f), Vector3(5.0f, 0.0f, 5.0f)});
    // With this member safe from the fall the crowd never empties, so `players` can still be read
    // at the end.
    Ground(5.0f, 5.0f, Vector3(2.0f, 1.0f, 2.0f)); // the second member stands on the road
    Crowd& enemies =
        CrowdOf("template:crowd/human_enemy", Vector3(3.0f, 0.0f, 0.0f), {Vector3(0.0f, 0.3f, 0.0f)});
    RunFrames(1);
    Human& thrown = *players.Humans()[0];
    const Engine::Ref<Human> thrownRef(&thrown);
    thrown.SetLayerColliders(*Engine::Layers::NameToLayer("NOT_PLAYER_CROWD"));
    players.DropAway(thrown, Vector3(0.0f, 50.0f, 0.0f));
    const Engine::Ref<Human> enemy = enemies.Humans()[0];
    // After 0.8 s the enemy is below -0.5, under the floor's top at -0.25, so it went through and
    // did not land.
    RunFrames(40);
    ASSERT_TRUE(enemy) << "an enemy member goes through the lava";
    EXPECT_LT(enemy->GetTransform().GetPosition().y, -0.5f);
    EXPECT_TRUE(enemy->LostTo().empty()) << "an enemy member is not the floor's";

    RunFrames(200);
    EXPECT_FALSE(thrownRef) << "the thrown member lands on the floor and goes";
    // The size is asserted first because the next lines index entry 0; the thrown member's loss is
    // counted in `other`.
    ASSERT_EQ(ledger->Kinds().size(), 1u);
    EXPECT_EQ(ledger->Kinds()[0].name, Tavrel::HazardLosses::FLOOR);
    EXPECT_EQ(ledger->Kinds()[0].other, 1);
    EXPECT_EQ(players.CountHuman(), 1);
}

class LavaFXTest : public CrowdHazardFixture {};

TEST_F(LavaFXTest, TheLavaKeepsAheadOfTheCameraAndHoldsStillWithoutOne) {
    Engine::GameObject& lava = Engine::GameObject::Create("LavaBackdrop");
    lava.GetTransform().SetPosition(Vector3(1.0f, -0.25f, 0.0f));
    lava.AddComponent<Tavrel::LavaFX>();
    Engine::LogCapture log;
    RunFrames(3);
    EXPECT_EQ(lava.GetTransform().GetPosition(), Vector3(1.0f, -0.25f, 0.0f));
    // Three frames ran without a camera, yet the message was logged once.
    EXPECT_EQ(log.Count("no main camera"), 1) << log.Text();

    Engine::GameObject& camera = Engine::GameObject::Create("Camera");
    camera.AddComponent<Engine::Camera>();
    camera.GetTransform().SetPosition(Vector3(4.0f, 9.0f, -20.0f));
    RunFrames(1);
    // Only z follows the camera: x stays 1 and y stays -0.25 although the camera stands at x 4 and
    // y 9.
    EXPECT_EQ(lava.GetTransform().GetPosition(), Vector3(1.0f, -0.25f, -20.0f + Tavrel::LavaFX::AHEAD));
    camera.GetTransform().SetPosition(Vector3(0.0f, 9.0f, 100.0f));
    RunFrames(1);
    EXPECT_FLOAT_EQ(lava.GetTransform().GetPosition().z, 100.0f + Tavrel::LavaFX::AHEAD);
    EXPECT_EQ(log.Count("no main camera"), 1);
}

} // namespace
} // namespace HazardTesting
