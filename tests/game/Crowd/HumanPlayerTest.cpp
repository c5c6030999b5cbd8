/*
 * Checks what happens when a player member touches an enemy member or the volume in front of an
 * enemy crowd: who dies, whether the fight starts, and where the fight point lands. Build makes
 * two facing crowds from fresh templates and starts recording the two events the tests count.
 * Touch then calls the member's collision handler directly, so a contact happens exactly when a
 * test asks for it and its effects are read without running a frame. Tests that build several
 * times destroy both crowds between passes.
 */
#include "CrowdFixture.h"

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "game/Crowd/HumanPlayer.h"

namespace CrowdTesting {
namespace {

using Engine::Vector3;
using Tavrel::Crowd;
using Tavrel::Human;

class HumanPlayerTest : public CrowdFixture {
protected:
    /// A contact of `member` with `other`, as the physics step reports it on collision enter.
    static void Touch(Human& member, Engine::GameObject& other) {
        // The other object must carry a Collider, as it is dereferenced here. The contact list is
        // empty and both vectors are zero.
        member.OnCollisionEnter(
            Engine::Collision(*other.GetComponent<Engine::Collider>(), {}, Vector3(0.0f), Vector3(0.0f)));
    }

    /// Player crowd at the origin, enemy crowd 4 ahead; members 0.5 apart; set up by one frame.
    void Build(int playerCount, int enemyCount, bool oppositKill, bool banner, bool enemyMoves = true) {
        // The child object and the `_banner` field that names it are added together or not at all.
        const std::string bannerChild = banner ? R"(, "children": [{"name": "Banner"}])" : "";
        // The counter rises here, once per build, and the enemy template reuses the new value: the
        // first build makes player1 and enemy1. Cases differ in what their templates contain, so
        // they cannot share names.
        Engine::GameObject& player =
            Template("template:test/player" + std::to_string(++_serial),
                     std::string(R"({"layer": "PLAYER",
            "components": [{"type": "Rigidbody", "constraints": "FreezeRotation"},
                           {"type": "SphereCollider", "radius": 0.22},
                           {"type": "HumanPlayer", "_rb": "", "_coll": "", "_sphere": "")") +
                         (banner ? R"(, "_banner": "Banner")" : "") + "}]" + bannerChild + "}");
        Engine::GameObject& enemy =
            MemberTemplate("template:test/enemy" + std::to_string(_serial), "ENEMY", "HumanEnemy",
                           std::string(R"("_oppositKill": )") + (oppositKill ? "true" : "false") +
                               R"(, "_isMove": )" + (enemyMoves ? "true" : "false"));
        std::vector<Vector3> playerPlaces;
        for (int i = 0; i < playerCount; ++i) {
            playerPlaces.emplace_back(0.5f * static_cast<float>(i), 0.0f, 0.0f);
        }
        std::vector<Vector3> enemyPlaces;
        for (int i = 0; i < enemyCount; ++i) {
            enemyPlaces.emplace_back(0.5f * static_cast<float>(i), 0.0f, 0.0f);
        }
        playerCrowd = &CrowdOf("Player", Vector3(0.0f), player, playerPlaces);
        // Four units ahead along z, which puts the midpoint between the anchors at z = 2.
        enemyCrowd = &CrowdOf("Enemy", Vector3(0.0f, 0.0f, 4.0f), enemy, enemyPlaces);
        events->Listen(Tavrel::GameEventType::FIRST_CONTACT_WITH_ENEMY);
        events->Listen(Tavrel::GameEventType::I_READY_SELFDESTROY);
        RunFrames(1);
        // GoogleTest's ASSERT macros need a function returning void, so the crowds are handed over
        // through fields.
        ASSERT_EQ(playerCrowd->CountHuman(), playerCount);
        ASSERT_EQ(enemyCrowd->CountHuman(), enemyCount);
    }

    // Looks up the live list: once a member has died, the same index gives the next one. Tests
    // that kill a member keep a reference to it first.
    Human& PlayerMember(int index) const { return *playerCrowd->Humans()[static_cast<size_t>(index)]; }
    Human& EnemyMember(int index) const { return *enemyCrowd->Humans()[static_cast<size_t>(index)]; }

    Crowd* playerCrowd = nullptr;
    Crowd* enemyCrowd = nullptr;

private:
    int _serial = 0; // each build loads its own templates
};

// One contact between the first player member and the first of two enemies. The After fields are
// the members left in each crowd, counting a death that came before the contact.
struct TradeCase {
    const char* name;
    int playerCount;
    bool oppositKill;
    bool banner;
    bool enemyAlreadyDying;
    int playerAfter;
    int enemyAfter;
    bool fightStarts;
};

TEST_F(HumanPlayerTest, AContactTradesOneForOneUnlessAMemberIsAlreadyMarkedOrIsTheBannerCarrier) {
    const TradeCase cases[] = {
        {"a plain enemy dies alone", 2, false, false, false, 2, 1, true},
        {"an opposite-killing enemy takes its killer along", 2, true, false, false, 1, 1, true},
        {"an enemy marked to die is not traded again, no fight starts", 2, true, false, true, 2, 1, false},
        {"the banner carrier kills nobody while others remain", 2, true, true, false, 2, 2, true},
        {"the banner carrier as the last member fights like the others", 1, true, true, false, 0, 1, true},
    };
    for (const TradeCase& c : cases) {
        SCOPED_TRACE(c.name);
        Build(c.playerCount, 2, c.oppositKill, c.banner);
        // Taken before the possible kill below, after which index 0 would name the other enemy.
        Human& enemy = EnemyMember(0);
        if (c.enemyAlreadyDying) {
            enemy.KillFight();
            // Forgets the event sent by the death just caused, so that only the contact's own
            // events are counted.
            events->counts.clear();
        }
        Touch(PlayerMember(0), enemy.GetGameObject());
        EXPECT_EQ(playerCrowd->CountHuman(), c.playerAfter);
        EXPECT_EQ(enemyCrowd->CountHuman(), c.enemyAfter);
        EXPECT_EQ(events->Count(Tavrel::GameEventType::FIRST_CONTACT_WITH_ENEMY), c.fightStarts ? 1 : 0);
        // One event per member lost in the contact. The opposite-killing enemy gives (2 - 1) + (2
        // - 1) = 2, the plain one 0 + 1 = 1, and an enemy that was already dying adds nothing.
        EXPECT_EQ(events->Count(Tavrel::GameEventType::I_READY_SELFDESTROY),
                  (c.playerCount - c.playerAfter) + (c.enemyAlreadyDying ? 0 : 2 - c.enemyAfter));
        // The fight state is expected on the whole crowd, not just on the member that touched. In
        // the last case the crowd is empty and the loop checks nothing.
        for (const Engine::Ref<Human>& member : playerCrowd->Humans()) {
            EXPECT_EQ(member->stateFight, c.fightStarts);
        }
        // Tear the scene down for the next case.
        Engine::Object::DestroyImmediate(&playerCrowd->GetGameObject());
        Engine::Object::DestroyImmediate(&enemyCrowd->GetGameObject());
        // The recorder is shared by all cases; a fight start left over from one would be added to
        // the next.
        events->counts.clear();
        RunFrames(1);
    }
}

TEST_F(HumanPlayerTest, AMemberMarkedToDieNeitherKillsNorStartsAFight) {
    Build(2, 2, false, false);
    // The reference stays with the dying member, while PlayerMember(0) would give the surviving
    // one after the kill.
    Human& doomed = PlayerMember(0);
    doomed.KillFight();
    events->counts.clear();
    Touch(doomed, EnemyMember(0).GetGameObject());
    EXPECT_EQ(enemyCrowd->CountHuman(), 2);
    EXPECT_EQ(events->Count(Tavrel::GameEventType::FIRST_CONTACT_WITH_ENEMY), 0);
}

TEST_F(HumanPlayerTest, TheFightPointIsMidwayForAMovingEnemyAndOnTheEnemyAnchorOtherwise) {
    for (const bool moves : {true, false}) {
        SCOPED_TRACE(moves ? "moving enemy" : "standing enemy");
        Build(1, 1, false, false, moves);
        Touch(PlayerMember(0), EnemyMember(0).GetGameObject());
        const Vector3 point = Tavrel::PointFight::Instance()->GetTransform().GetPosition();
        // The anchors stand at z = 0 and z = 4: halfway is 2 for a moving enemy, while a standing
        // one is met at its own anchor.
        EXPECT_FLOAT_EQ(point.z, moves ? 2.0f : 4.0f);
        // Both crowds now run at the fight point with their fight force.
        EXPECT_EQ(PlayerMember(0).Target(), &Tavrel::PointFight::Instance()->GetTransform());
        EXPECT_FLOAT_EQ(PlayerMember(0).CoeffSpeedMove(), 15.0f * 3.0f);
        Engine::Object::DestroyImmediate(&playerCrowd->GetGameObject());
        Engine::Object::DestroyImmediate(&enemyCrowd->GetGameObject());
        RunFrames(1);
    }
}

TEST_F(HumanPlayerTest, TheVolumeBeforeAnEnemyCrowdStartsTheFightOnceForBothCrowds) {
    Build(2, 2, false, false);
    Engine::GameObject& volume = Engine::GameObject::Create("Volume");
    volume.SetLayer(*Engine::Layers::NameToLayer("ONLY_PLAYER_CROWD"));
    // Being a child of the enemy crowd is what ties the volume to it in this scene.
    volume.GetTransform().SetParent(&enemyCrowd->GetTransform(), false);
    volume.AddComponent<Engine::BoxCollider>(Vector3(7.0f, 1.0f, 0.2f));
    Touch(PlayerMember(0), volume);
    // The first touch has already switched the volume off, but calling the handler by hand still
    // delivers this second contact.
    Touch(PlayerMember(1), volume); // already fighting: the volume is ignored
    EXPECT_FALSE(volume.IsActiveSelf());
    EXPECT_EQ(events->Count(Tavrel::GameEventType::FIRST_CONTACT_WITH_ENEMY), 1);
    EXPECT_TRUE(PlayerMember(1).stateFight);
    // This enemy touched nothing, so its state shows that the fight reached the whole enemy crowd.
    EXPECT_TRUE(EnemyMember(1).stateFight);
    EXPECT_EQ(enemyCrowd->CountHuman(), 2) << "the volume kills nobody";
}

// A fight begun at a member's touch (a wide enemy line reaches past its volume) leaves the volume
// standing: met during the fight it goes too, or it would wall the players off the enemy members
// behind it until the run stalls.
TEST_F(HumanPlayerTest, AVolumeMetDuringAFightIsSwitchedOffWithoutStartingTheFightAgain) {
    Build(2, 2, false, false);
    Engine::GameObject& volume = Engine::GameObject::Create("Volume");
    volume.SetLayer(*Engine::Layers::NameToLayer("ONLY_PLAYER_CROWD"));
    volume.GetTransform().SetParent(&enemyCrowd->GetTransform(), false);
    volume.AddComponent<Engine::BoxCollider>(Vector3(7.0f, 1.0f, 0.2f));
    // Starts the fight before the volume is met. The enemy does not kill back, so both player
    // members remain and index 1 stays valid.
    Touch(PlayerMember(0), EnemyMember(0).GetGameObject());
    ASSERT_TRUE(PlayerMember(1).stateFight);
    ASSERT_EQ(events->Count(Tavrel::GameEventType::FIRST_CONTACT_WITH_ENEMY), 1);
    Touch(PlayerMember(1), volume);
    EXPECT_FALSE(volume.IsActiveSelf());
    // Still the single start from the member's touch; the volume adds none.
    EXPECT_EQ(events->Count(Tavrel::GameEventType::FIRST_CONTACT_WITH_ENEMY), 1);
}

} // namespace
} // namespace CrowdTesting
