// Archers shooting: the attack loop's volleys and its ends (a fight, an empty or destroyed target
// crowd), where the arrows hang, and the shipped archer tile's trigger, which fires once, only for
// the player's members, and not at all once its crowd is gone.
#include "ShooterFixture.h"

#include "engine/physics/Collider.h"
#include "game/Flow/Chunk.h"
#include "game/Track/ArcherTrigger.h"
#include "game/Track/HumanEnemyArcher.h"

namespace HazardTesting {
namespace {

using Tavrel::HumanEnemyArcher;

// Starts archers on a target crowd and reads the outcome from the level's tally and from each
// archer's IsShooting(). The helpers build the two sides: Archer() or Tile() sets `archers`, which
// the tests then command or inspect, and FarPlayers() makes the targets. ShooterTest calls the
// crowd's attack directly, while the tile tests derived from it go through the trigger. Time
// passes just where a test runs frames, so counts read right after a call show what that call shot
// by itself.
class ShooterTest : public ShooterFixture {
protected:
    /// One archer of the test template (three arrows a second) standing at z = 20.
    HumanEnemyArcher& Archer() {
        Crowd& crowd =
            UnderLevel(CrowdOf("template:test/archer", Vector3(0.0f, 0.0f, 20.0f), {Vector3(0.0f)}));
        archers = &crowd;
        RunFrames(1);
        return *crowd.Humans().front()->GetComponent<HumanEnemyArcher>();
    }
    /// `count` player members far beyond the arrows' reach (they time out on the way).
    Crowd& FarPlayers(int count) {
        // A count of 0 leaves `places` empty and gives a crowd without members, which the
        // empty-target case relies on. Seen from the archer at z = 20 the crowd is 140 units away.
        std::vector<Vector3> places;
        for (int i = 0; i < count; ++i) {
            places.emplace_back(0.6f * static_cast<float>(i), 0.0f, 0.0f);
        }
        Crowd& crowd =
            UnderLevel(CrowdOf("template:crowd/human_player", Vector3(0.0f, 0.0f, -120.0f), places));
        RunFrames(1);
        return crowd;
    }
    // The added 0.5 rounds to the nearest frame; a plain cast would drop a frame whenever the
    // division lands just under a whole number, such as 49.999 for one second of 0.02 s steps.
    void RunSeconds(float seconds) { RunFrames(static_cast<int>(seconds / STEP + 0.5f)); }

    Crowd* archers = nullptr;
};

// Volleys leave at 0, 1 and 2 s, and the checks fall at 0.5, 1.5 and 2.5 s, midway between them,
// so a frame of drift cannot change a count. The fight flag is set at 2.5 s, and the loop notices
// it when its wait ends at about 3 s.
TEST_F(ShooterTest, AVolleyLeavesAtOnceThenOneEverySecondUntilAFightStopsItAfterItsWait) {
    HumanEnemyArcher& archer = Archer();
    Crowd& players = FarPlayers(4);

    archers->InitArcherAttak(&players);
    EXPECT_EQ(tally->ArrowsShot(), 3) << "the first volley leaves inside the call";
    const std::vector<Tavrel::Arrow*> first = ArrowsUnder(level->GetTransform());
    ASSERT_EQ(first.size(), 3u) << "arrows hang from the crowd's parent, not the crowd";
    for (const Tavrel::Arrow* arrow : first) {
        ASSERT_NE(arrow->Target(), nullptr);
        EXPECT_EQ(arrow->Target()->GetCrowd(), &players);
        EXPECT_NEAR(arrow->GetTransform().GetPosition().y, 0.5f, 0.05f)
            << "from half a unit above the archer";
    }
    EXPECT_TRUE(ArrowsUnder(archers->GetTransform()).empty());

    RunSeconds(0.5f);
    EXPECT_EQ(tally->ArrowsShot(), 3);
    RunSeconds(1.0f);
    EXPECT_EQ(tally->ArrowsShot(), 6);
    RunSeconds(1.0f);
    EXPECT_EQ(tally->ArrowsShot(), 9);

    archer.stateFight = true; // drawn into a melee half way through a wait
    EXPECT_TRUE(archer.IsShooting());
    RunSeconds(1.0f);
    EXPECT_EQ(tally->ArrowsShot(), 9) << "no volley after the wait";
    EXPECT_FALSE(archer.IsShooting());
    RunSeconds(2.0f);
    EXPECT_EQ(tally->ArrowsShot(), 9);
}

TEST_F(ShooterTest, AnEmptyOrDestroyedTargetCrowdEndsTheLoop) {
    HumanEnemyArcher& archer = Archer();
    Crowd& empty = FarPlayers(0);
    archers->InitArcherAttak(&empty);
    EXPECT_EQ(tally->ArrowsShot(), 0) << "an empty crowd at the trigger: nothing shot";
    EXPECT_FALSE(archer.IsShooting());

    // The same archer is started again after its first loop ended, so an ended loop must not block
    // a later one.
    Crowd& players = FarPlayers(2);
    archers->InitArcherAttak(&players);
    EXPECT_EQ(tally->ArrowsShot(), 3);
    // Destroyed during the wait before the second volley, which would be due at 1 s; the 1.5 s run
    // below goes past that moment. `players` dangles from here on and must not be used again.
    Engine::Object::DestroyImmediate(&players.GetGameObject());
    RunSeconds(1.5f);
    EXPECT_EQ(tally->ArrowsShot(), 3) << "a destroyed crowd counts as empty";
    EXPECT_FALSE(archer.IsShooting());
}

class ArcherTileTest : public ShooterTest {
protected:
    /// The shipped archer tile at the origin in a chunk under the level, its crowd of `count`.
    Tavrel::ArcherTrigger& Tile(int count) {
        // The tile hangs under a chunk, where its crowd waits for AddHumanFormation() to bring its
        // members, so `count` alone decides how many archers there are.
        Engine::GameObject& chunk = Engine::GameObject::Create("Chunk");
        chunk.GetTransform().SetParent(&level->GetTransform());
        chunk.AddComponent<Tavrel::Chunk>();
        tile = &Spawn(Shipped("template:track/enemy_1"), Vector3(0.0f), &chunk.GetTransform());
        RunFrames(1);
        archers = tile->GetComponentInChildren<Crowd>();
        archers->AddHumanFormation(count);
        RunFrames(1);
        return *tile->GetComponentInChildren<Tavrel::ArcherTrigger>();
    }
    // Destroyed members are skipped by the null check, but every live member must carry a
    // HumanEnemyArcher, as the component is used unchecked.
    int Shooting() const {
        int shooting = 0;
        for (const Engine::Ref<Human>& member : archers->Humans()) {
            shooting += member && member->GetComponent<HumanEnemyArcher>()->IsShooting() ? 1 : 0;
        }
        return shooting;
    }

    Engine::GameObject* tile = nullptr;
};

TEST_F(ArcherTileTest, TheTriggerStartsItsArchersOnceAndOnlyForThePlayersMembers) {
    Tavrel::ArcherTrigger& trigger = Tile(3);
    ASSERT_EQ(trigger.EnemyCrowd(), archers);
    Crowd& players = FarPlayers(3);
    Crowd& enemies =
        UnderLevel(CrowdOf("template:crowd/human_enemy", Vector3(0.0f, 0.0f, -40.0f), {Vector3(0.0f)}));
    RunFrames(1);

    trigger.OnTriggerEnter(*enemies.Humans().front()->GetComponent<Engine::Collider>());
    EXPECT_EQ(Shooting(), 0) << "an enemy member does not start them";
    EXPECT_TRUE(trigger.Coll()->IsEnabled());

    trigger.OnTriggerEnter(*players.Humans().front()->GetComponent<Engine::Collider>());
    EXPECT_EQ(Shooting(), 3);
    const int shot = tally->ArrowsShot();
    // The expected number is built from the shipped archer's own volley size, so a change to that
    // data does not break the test. No frame has run since the trigger fired, which leaves exactly
    // one volley for each of the three.
    EXPECT_EQ(shot, 3 * archers->Humans().front()->GetComponent<HumanEnemyArcher>()->CountAttack());
    EXPECT_FALSE(trigger.Coll()->IsEnabled());
    // A direct call reaches the handler even though the collider is disabled, so the trigger
    // itself has to refuse a second start.
    trigger.OnTriggerEnter(*players.Humans()[1]->GetComponent<Engine::Collider>());
    EXPECT_EQ(tally->ArrowsShot(), shot) << "it fires once";
}

TEST_F(ArcherTileTest, APlayersMemberRunningIntoTheTriggerStartsTheArchers) {
    Tavrel::ArcherTrigger& trigger = Tile(2);
    Crowd& players = FarPlayers(1);
    Human& runner = *players.Humans().front();
    const Vector3 at = trigger.GetTransform().GetPosition();
    // One unit short of the trigger's centre must still count as outside; the later move to the
    // centre then makes a real entry for the physics step to report.
    runner.GetTransform().SetPosition(Vector3(at.x, 0.0f, at.z - 1.0f));
    RunFrames(3);
    EXPECT_EQ(Shooting(), 0);
    runner.GetTransform().SetPosition(Vector3(at.x, 0.0f, at.z));
    RunFrames(1);
    EXPECT_EQ(Shooting(), 2);
}

TEST_F(ArcherTileTest, ATriggerWhoseCrowdIsGoneDoesNothing) {
    Tavrel::ArcherTrigger& trigger = Tile(2);
    Crowd& players = FarPlayers(1);
    // `archers` dangles after this, so the test reads the tally and does not call Shooting().
    Engine::Object::DestroyImmediate(&archers->GetGameObject());
    Engine::LogCapture log;
    trigger.OnTriggerEnter(*players.Humans().front()->GetComponent<Engine::Collider>());
    EXPECT_EQ(tally->ArrowsShot(), 0);
    EXPECT_TRUE(trigger.Coll()->IsEnabled());
    EXPECT_EQ(log.Count("_crowd"), 0) << "a crowd destroyed later is no data error\n" << log.Text();
}

} // namespace
} // namespace HazardTesting
