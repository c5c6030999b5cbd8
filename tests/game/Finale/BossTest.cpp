// The boss fight: a fresh or resumed boss and its saved health, the equipment sets, a swing's
// takes and throws, the health bar's fractions and the boss's death at the end of its smoothing,
// the knock-back, and the bad data the boss copes with.
#include "TrackFixture.h"

#include "engine/core/LogCapture.h"
#include "engine/core/VectorMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "game/Crowd/Crowd.h"
#include "game/Crowd/Human.h"
#include "game/Finale/Boss.h"
#include "game/Finale/BossEquipment.h"
#include "game/Finale/HpPanel.h"
#include "game/Flow/GameManager.h"
#include "game/Flow/RandomizerObjects.h"
#include "game/Foundation/GameEventType.h"
#include "game/Foundation/Saves.h"
#include "game/Store/UpgradeIncome.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

namespace {

using Engine::Vector3;
using Modules::Saves::Saves;
using Tavrel::Boss;
using Tavrel::Crowd;
using Tavrel::GameEventType;
using Tavrel::Human;

// Each test sets the saves first, builds a boss with MakeBoss, which reads them as the boss is
// created, and then adds a PlayerCrowd if it needs a fight. Touch and HitEvent are called
// directly, so no test waits for physics contacts or for an animation to swing. Time passes only
// through RunFrames, at 0.02 s a frame, which is how the tests line up with the bar's delays.
class BossTest : public TestSupport::TrackFixture {
protected:
    // The fraction is deliberate: 30.7 must become 30, and the tests that fight a fresh boss count
    // down from that 30.
    BossTest() { tuning.bossHP = Engine::Curve(std::vector<Engine::Keyframe>{{0.0f, 30.7f}}); }

    /// A boss crowd at the origin: the boss (reach 3.2, `fields` over its defaults), `slotCount`
    /// equipment slots with two pieces each, the shipped sets, and a health bar draining in steps
    /// of 0.1 s. Runs a frame, so the boss has been created.
    Boss& MakeBoss(const std::string& fields = "", const std::string& equipData = "", int slotCount = 3) {
        // An empty string selects the three default sets, so a test that wants no sets at all has
        // to pass "[]".
        const std::string sets =
            equipData.empty()
                ? R"(["data:boss/equip_warlord", "data:boss/equip_king", "data:boss/equip_brute"])"
                : equipData;
        std::string slots;
        // The paths in the templates start below the template's root, so "Boss/Model/Slot0/A"
        // works only while these names match the hierarchy built further down.
        for (int i = 0; i < slotCount; ++i) {
            const std::string slot = fmt::format("Slot{}", i);
            fmt::format_to(std::back_inserter(slots),
                           R"({}{{"name": "{}", "components": [{{"type": "RandomizerObjects",
                               "_available": ["Boss/Model/{}/A", "Boss/Model/{}/B"]}}],
                               "children": [{{"name": "A"}}, {{"name": "B"}}]}})",
                           slots.empty() ? "" : ",", slot, slot, slot);
        }
        // Doubled braces are fmt's escape for one literal brace. `fields` goes in after the
        // defaults, so a key such as "_minKillPerHit" can appear twice in the object; the tests
        // rely on the later value winning.
        const std::string json = fmt::format(
            R"({{"name": "BossCrowd", "layer": "ENEMY",
                "components": [{{"type": "Crowd", "_targetCountOnStart": 1}}, {{"type": "BossAllDestroy"}},
                               {{"type": "CrowdFightBoss", "_offsetOppositeCrowd": [0, 0, -3], "_speedMove": 3}}],
                "children": [{{"name": "Boss", "layer": "ENEMY", "components": [
                    {{"type": "Rigidbody", "useGravity": false, "constraints": "FreezeAll"}},
                    {{"type": "BoxCollider", "size": [1.9, 4, 1.9], "center": [0, 2, 0]}},
                    {{"type": "Boss", "_rb": "Boss", "_coll": "Boss", "_isMove": false, "_overlapRadiusHit": 3.2,
                      "_minKillPerHit": 2, "_countPercentKillFromCrowd": 0.1, "_countMinDropFall": 0,
                      "_countMaxDropFall": 0, "_equip": "Boss/Model/Equipment"{}}}],
                  "children": [
                    {{"name": "Model", "children": [
                      {{"name": "Equipment", "components": [{{"type": "BossEquipment", "_equipData": {}}}]}}, {}]}},
                    {{"name": "HpPanel", "position": [0, 5, 0], "components": [
                      {{"type": "HpPanel", "_container": "Boss/HpPanel/Canvas", "_delayChange": 0.1}}],
                      "children": [{{"name": "Canvas"}}]}}]}}]}})",
            fields.empty() ? "" : ", " + fields, sets, slots);
        // The counter gives every template its own name, so a second boss or crowd in the same
        // test is not built from an earlier template. PlayerCrowd shares the counter.
        Engine::GameObject& crowd =
            Spawn(Template(fmt::format("template:test/boss_{}", ++_built), json), Vector3(0.0f));
        RunFrames(1);
        bossCrowd = crowd.GetComponent<Crowd>();
        return *crowd.GetComponentInChildren<Boss>(true);
    }

    /// A player's crowd with `near` members within the boss's reach (in a ring of radius 2) and
    /// `far` members 30 away; the member `lead` (-1: none) carries the banner.
    Crowd& PlayerCrowd(int near, int far, int lead = -1) {
        std::string members;
        for (int i = 0; i < near + far; ++i) {
            // Steps of 0.4 radians start at (0, 0, -2). About 16 members fill the ring, and later
            // ones go round again slightly shifted, still at radius 2 and so inside the reach of
            // 3.2.
            const float angle = 0.4f * static_cast<float>(i);
            const Vector3 at = i < near ? Vector3(2.0f * std::sin(angle), 0.0f, -2.0f * std::cos(angle))
                                        : Vector3(0.5f * static_cast<float>(i - near), 0.0f, -30.0f);
            // After the comma, the name and the position, the five trailing indices fill the
            // member's paths to its own parts; a path added to the template needs another one
            // here.
            fmt::format_to(std::back_inserter(members),
                           R"({}{{"name": "P{}", "layer": "PLAYER", "position": [{}, {}, {}],
                "components": [{{"type": "Rigidbody", "useGravity": false, "constraints": "FreezeRotation"}},
                               {{"type": "SphereCollider", "radius": 0.22}},
                               {{"type": "CapsuleCollider", "enabled": false, "radius": 0.22, "height": 1}},
                               {{"type": "HumanPlayer", "_rb": "P{}", "_coll": "P{}", "_sphere": "P{}",
                                 "_capsule": "P{}", "_banner": "P{}/Banner"}}],
                "children": [{{"name": "Banner", "active": false}}]}})",
                           i == 0 ? "" : ",", i, at.x, at.y, at.z, i, i, i, i, i);
        }
        const std::string json = fmt::format(
            R"({{"name": "Player", "layer": "PLAYER", "components": [{{"type": "Crowd", "_targetCountOnStart": 1}}],
                "children": [{}]}})",
            members);
        Engine::GameObject& crowd =
            Spawn(Template(fmt::format("template:test/player_{}", ++_built), json), Vector3(0.0f));
        RunFrames(1);
        Crowd& player = *crowd.GetComponent<Crowd>();
        // The banner is given only after the first frame, once the crowd has its members in
        // Humans(), and `lead` indexes that list.
        if (lead >= 0) {
            player.Humans()[static_cast<size_t>(lead)]->SetupLeader(true);
            RunFrames(1);
        }
        return player;
    }

    /// The first contact of a player member with the boss.
    static void Touch(Boss& boss, Human& member) {
        // Every test that swings calls this beforehand, since the contact is what gives the boss a
        // crowd to hit. The contact list is empty and both vectors are zero, so only the member's
        // collider carries information.
        boss.OnCollisionEnter(Engine::Collision(*member.GetGameObject().GetComponent<Engine::Collider>(), {},
                                                Vector3(0.0f), Vector3(0.0f)));
    }

    // The selected piece of each equipment slot, one entry per slot; -1 stands for a slot that
    // shows nothing.
    static std::vector<int> Shown(const Boss& boss) {
        std::vector<int> shown;
        for (const Tavrel::RandomizerObjects* slot :
             boss.GetGameObject().GetComponentsInChildren<Tavrel::RandomizerObjects>(true)) {
            shown.push_back(slot->SelectIndex());
        }
        return shown;
    }

    static Tavrel::HpPanel& Bar(const Boss& boss) {
        return *boss.GetGameObject().GetComponentInChildren<Tavrel::HpPanel>(true);
    }

    // Set anew by each MakeBoss. Tests that build several bosses destroy this crowd in between,
    // and the pointer is stale until the next MakeBoss.
    Crowd* bossCrowd = nullptr;

private:
    int _built = 0;
};

TEST_F(BossTest, AFreshBossTakesTheWholePartOfTheCurveAndSavesItTwice) {
    Boss& boss = MakeBoss();
    EXPECT_EQ(boss.Hp(), 30);
    EXPECT_EQ(Saves::StartHPBoss().Value(), 30);
    EXPECT_EQ(Saves::LastHPBoss().Value(), 30);
    // Which set a fresh boss wears is not fixed, so the test reads the saved index, checks its
    // range and then expects every slot to agree with it.
    const int set = Saves::LastBossDataEquip().Value();
    ASSERT_GE(set, 0);
    ASSERT_LT(set, 3);
    EXPECT_EQ(Shown(boss), std::vector<int>({set, set, set}))
        << "the shipped sets show piece i of every slot";
}

TEST_F(BossTest, CurveValuesBelowOneGiveOneAndAreNamed) {
    struct Case {
        float curve;
        int32_t hp;
        bool warned;
    };
    // The edges: exactly 1 is accepted silently, 0.6 would truncate to 0 and is raised to 1, NAN
    // also ends at 1, and 1e9 is cut to MAX_HP. Each corrected value is logged once.
    for (const Case& c : {Case{30.7f, 30, false}, Case{1.0f, 1, false}, Case{0.6f, 1, true},
                          Case{-5.0f, 1, true}, Case{NAN, 1, true}, Case{1e9f, Boss::MAX_HP, true}}) {
        SCOPED_TRACE(c.curve);
        Engine::LogCapture log;
        EXPECT_EQ(Boss::FreshHp(c.curve, 4), c.hp);
        EXPECT_EQ(log.Count("/_bossHP"), c.warned ? 1 : 0);
    }
}

TEST_F(BossTest, ARetryResumesTheBossItsBarAndItsEquipment) {
    // These three saves must be in place before MakeBoss: the non-zero health left is what makes
    // the boss resume instead of starting fresh.
    Saves::StartHPBoss().SetValue(30);
    Saves::LastHPBoss().SetValue(12);
    Saves::LastBossDataEquip().SetValue(1);
    Boss& boss = MakeBoss();
    EXPECT_EQ(boss.Hp(), 12);
    EXPECT_EQ(Shown(boss), std::vector<int>({1, 1, 1}));
    Tavrel::HpPanel& bar = Bar(boss);
    EXPECT_FALSE(bar.Shown());
    EXPECT_FLOAT_EQ(bar.Fill(), 1.0f)
        << "the change sent at creation, before the start health is known, is full";
    bar.ChangeHP(0);
    EXPECT_EQ(bar.TargetHp(), 1.0f) << "no start health yet: full, not 0 / 0";
    // The start of the fight shows the bar and gives it the start health, so the fill becomes 12 /
    // 30 = 0.4.
    Tavrel::EventManager::EmitEvent(GameEventType::START_BOSS_FIGHT);
    EXPECT_TRUE(bar.Shown());
    EXPECT_FLOAT_EQ(bar.Fill(), 0.4f);
    // No frame runs after this change, so the test checks the target, 9 / 30 = 0.3, and not the
    // fill, which drains towards it over time.
    bar.ChangeHP(9);
    EXPECT_FLOAT_EQ(bar.TargetHp(), 0.3f);
}

TEST_F(BossTest, ADamagedStartHealthIsSetToTheHealthLeft) {
    // All three are below the 12 points left. Zero would make the bar divide by zero, and 5 would
    // give 12 / 5 = 2.4, more than a full bar.
    for (const int32_t start : {0, -4, 5}) {
        SCOPED_TRACE(start);
        Saves::StartHPBoss().SetValue(start);
        Saves::LastHPBoss().SetValue(12);
        Engine::LogCapture log;
        Boss& boss = MakeBoss();
        EXPECT_EQ(boss.Hp(), 12);
        EXPECT_EQ(Saves::StartHPBoss().Value(), 12);
        EXPECT_EQ(log.Count("START_HP_BOSS"), 1);
        // The old boss goes at once, so the next pass has a single boss working with the saves.
        Engine::Object::DestroyImmediate(&bossCrowd->GetGameObject());
    }
    // Health left above the most a boss may have resumes at that most, in the save too, so the
    // bar and the next attempt agree with the boss.
    Saves::StartHPBoss().SetValue(std::numeric_limits<int32_t>::max());
    Saves::LastHPBoss().SetValue(std::numeric_limits<int32_t>::max());
    Engine::LogCapture log;
    Boss& boss = MakeBoss();
    EXPECT_EQ(boss.Hp(), Boss::MAX_HP);
    EXPECT_EQ(Saves::LastHPBoss().Value(), Boss::MAX_HP);
    EXPECT_EQ(log.Count("LAST_HP_BOSS"), 1);
}

TEST_F(BossTest, ASwingTakesTheMinimumPlusItsShareOfTheCrowdOfThoseInReach) {
    struct Case {
        int near;
        int taken;
    };
    // Counts the changes reported for the saved health, whatever their value, to show that a swing
    // saves its total in one go.
    int writes = 0;
    Saves::LastHPBoss().OnChanged.Add(Engine::Listener<int32_t>::Tagged(
        Engine::Ref<Engine::Object>(events), &writes, [&writes](int32_t) { ++writes; }));
    // The share is taken from the whole crowd of 40, not from those in reach: 2 + 0.1 * 40 = 6.
    // With only 3 in reach the take stops at 3.
    for (const Case& c : {Case{10, 6}, Case{3, 3}}) {
        SCOPED_TRACE(c.near);
        // Zero health left means no fight to resume, so each case gets a fresh boss of 30 and not
        // the remainder of the case before.
        Saves::LastHPBoss().SetValue(0);
        Boss& boss = MakeBoss();
        Crowd& player = PlayerCrowd(c.near, 40 - c.near);
        Touch(boss, *player.Humans().front());
        // Creating the boss writes this save too, so the count restarts just before the swing.
        writes = 0;
        boss.HitEvent();
        EXPECT_EQ(player.CountHuman(), 40 - c.taken);
        EXPECT_EQ(boss.Hp(), 30 - c.taken);
        EXPECT_EQ(Saves::LastHPBoss().Value(), 30 - c.taken);
        EXPECT_EQ(writes, 1) << "one save per swing, not one per member";
        RunFrames(1);
        EXPECT_EQ(player.Humans().back()->Rb()->GetVelocity(), Vector3(0.0f))
            << "the knock-back leaves the members far from the boss alone";
        // Both the boss's and the player's roots carry a Crowd, so this clears the scene for the
        // next case.
        for (Engine::GameObject* root : world.GetActiveScene().GetRootGameObjects()) {
            if (root->GetComponent<Crowd>() != nullptr) {
                Engine::Object::DestroyImmediate(root);
            }
        }
    }
}

TEST_F(BossTest, ASwingTakesOnlyLiveMembersAndNoneOnceTheFightIsOver) {
    // The take is 1 + 0 = 1 per swing, which makes each member's effect on the boss's health
    // visible on its own.
    Boss& boss = MakeBoss(R"("_minKillPerHit": 1, "_countPercentKillFromCrowd": 0)");
    Crowd& player = PlayerCrowd(4, 0);
    Touch(boss, *player.Humans().front());
    boss.HitEvent(); // gathers all four, takes the first
    ASSERT_EQ(boss.Hp(), 29);
    // The next gathered member dies of something else before the next swing.
    player.Humans().front()->DieFallen();
    ASSERT_EQ(player.CountHuman(), 2);
    // Of the four gathered, one was taken and one fell, so this swing must pass over the fallen
    // one and take a live member: 29 becomes 28 and two members become one.
    boss.HitEvent();
    EXPECT_EQ(boss.Hp(), 28) << "the member already dead costs the boss nothing";
    EXPECT_EQ(player.CountHuman(), 1);

    boss.KillBoss();
    // Read after KillBoss, so the comparison holds whatever health the kill itself leaves.
    const int32_t hp = boss.Hp();
    boss.HitEvent();
    EXPECT_EQ(boss.Hp(), hp) << "a dead boss swings at nobody";
    EXPECT_EQ(player.CountHuman(), 1);
}

TEST_F(BossTest, NoSwingOnceThePlayersCrowdIsGone) {
    Boss& boss = MakeBoss();
    Crowd& player = PlayerCrowd(2, 0);
    Touch(boss, *player.Humans().front());
    // The contact has already tied the boss to this crowd, so the swing that follows must cope
    // with a crowd destroyed in between.
    Engine::Object::DestroyImmediate(&player.GetGameObject());
    boss.HitEvent();
    EXPECT_EQ(boss.Hp(), 30);
}

TEST_F(BossTest, TheBannerCarrierIsTakenOnlyWhenItIsTheLastMember) {
    // A take of 5 exceeds the crowd of 3, so the first swing could empty it. It takes only the two
    // others, 30 to 28, and the second swing takes the carrier, 28 to 27.
    Boss& boss = MakeBoss(R"("_minKillPerHit": 5, "_countPercentKillFromCrowd": 0)");
    Crowd& player = PlayerCrowd(3, 0, 0);
    Human* lead = player.Humans().front().Get();
    ASSERT_TRUE(lead->ILead());
    Touch(boss, *player.Humans()[1]);
    boss.HitEvent();
    ASSERT_EQ(player.CountHuman(), 1);
    EXPECT_EQ(player.Humans().front().Get(), lead);
    boss.HitEvent();
    EXPECT_EQ(player.CountHuman(), 0);
    EXPECT_EQ(boss.Hp(), 27);
}

TEST_F(BossTest, OneOrTwoOfATakeAreThrownForARangeOfOneToThree) {
    // A fixed seed makes the throws repeatable; the closing checks that both one and two occur
    // within six swings depend on it.
    Engine::Random::InitState(7);
    Boss& boss = MakeBoss(R"("_minKillPerHit": 4, "_countPercentKillFromCrowd": 0, "_countMinDropFall": 1,
                              "_countMaxDropFall": 3)");
    // 24 members are exactly six swings of 4, so every swing finds a full take.
    Crowd& player = PlayerCrowd(24, 0);
    Touch(boss, *player.Humans().front());
    std::vector<int> thrownPerSwing;
    for (int swing = 0; swing < 6; ++swing) {
        // The swing removes members from Humans(), so the list is copied first. It holds Refs
        // because a killed member may be destroyed during the frames below; its Ref then gives
        // null and it counts as killed.
        std::vector<Engine::Ref<Human>> before(player.Humans().begin(), player.Humans().end());
        boss.HitEvent();
        RunFrames(10); // past the throws' delay of up to 0.15 s
        int thrown = 0;
        int killed = 0;
        for (const Engine::Ref<Human>& ref : before) {
            const Human* member = ref.Get();
            if (member == nullptr || member->MarkForDestroy()) {
                // A thrown member stays alive but moves to another layer. Should the layer name be
                // unknown, -2 matches no layer, so the test fails instead of counting wrongly.
                ++killed;
            } else if (member->GetGameObject().GetLayer() ==
                       Engine::Layers::NameToLayer("NOT_PLAYER_CROWD").value_or(-2)) {
                ++thrown;
            }
        }
        // Throws are part of the take and not added to it: with one thrown, three are killed.
        EXPECT_EQ(thrown + killed, 4);
        thrownPerSwing.push_back(thrown);
    }
    for (const int thrown : thrownPerSwing) {
        EXPECT_TRUE(thrown == 1 || thrown == 2) << thrown;
    }
    // The upper end of the range is exclusive, so 1 to 3 gives 1 or 2, and both have to turn up.
    EXPECT_NE(std::count(thrownPerSwing.begin(), thrownPerSwing.end(), 1), 0);
    EXPECT_NE(std::count(thrownPerSwing.begin(), thrownPerSwing.end(), 2), 0);
}

TEST_F(BossTest, TheBossDiesWhenTheBarHasDrainedSevenDelaysAfterTheLastPoint) {
    Saves::StartHPBoss().SetValue(30);
    Saves::LastHPBoss().SetValue(2);
    Boss& boss = MakeBoss(R"("_minKillPerHit": 2, "_countPercentKillFromCrowd": 0)");
    RunFrames(50); // the creation's silent smoothing is over
    Tavrel::EventManager::EmitEvent(GameEventType::START_BOSS_FIGHT);
    Crowd& player = PlayerCrowd(6, 0);
    Touch(boss, *player.Humans().front());
    // From the contact on, the level already holds the reward for not beating the boss; the boss's
    // death replaces it with the larger-stage amount checked at the end.
    EXPECT_EQ(Tavrel::GameManager::CashCouins(),
              Tavrel::UpgradeIncome::ApplayUpgradeIncome(tuning.earnedToWinWithoutBoss));
    boss.HitEvent();
    // Health at zero does not kill the boss by itself. The bar drains in six steps 0.1 s apart,
    // then waits once more, so death comes at about 0.7 s.
    ASSERT_EQ(boss.Hp(), 0);
    RunFrames(28); // 0.56 s: five steps of six
    EXPECT_FALSE(boss.MarkForDestroy());
    EXPECT_GT(Bar(boss).Fill(), 0.0f);
    RunFrames(6); // 0.68 s: the last wait is still running
    EXPECT_FALSE(boss.MarkForDestroy());
    RunFrames(11); // 0.9 s
    EXPECT_TRUE(boss.MarkForDestroy());
    EXPECT_FLOAT_EQ(Bar(boss).Fill(), 0.0f);
    EXPECT_EQ(Tavrel::GameManager::CashCouins(),
              Tavrel::UpgradeIncome::ApplayUpgradeIncome(tuning.earnedToWinWithBoss));
    // The boss is itself the one member of its crowd, so its death empties that crowd.
    EXPECT_EQ(bossCrowd->CountHuman(), 0);
}

TEST_F(BossTest, AFightLostAtNoHealthLeftKeepsTheBossAtOne) {
    // A take of 40 is limited by the 31 members in reach, which costs the boss 31 points: 30 - 31
    // = -1, with both sides finished by the same swing.
    Boss& boss = MakeBoss(R"("_minKillPerHit": 40, "_countPercentKillFromCrowd": 0)");
    Crowd& player = PlayerCrowd(31, 0);
    Touch(boss, *player.Humans().front());
    boss.HitEvent();
    ASSERT_EQ(boss.Hp(), -1);
    ASSERT_EQ(player.CountHuman(), 0);
    Tavrel::EventManager::EmitEvent(GameEventType::ALL_HUMAN_IN_CROWD_PALYER_DESTROY);
    // 1.2 s, well past the time at which a bar still draining would have killed the boss.
    RunFrames(60);
    EXPECT_FALSE(boss.MarkForDestroy()) << "the bar stopped with the player's crowd";
    // Saving 1 keeps the fight resumable, since a saved 0 would start a fresh boss on the next
    // attempt.
    EXPECT_EQ(Saves::LastHPBoss().Value(), 1);
}

TEST_F(BossTest, BadEquipmentDataIsNamedAndNeverCrashes) {
    {
        // The capture opens before MakeBoss because the messages are logged while the boss is
        // created; each block has its own, so counts do not add up across cases.
        Engine::LogCapture log;
        Boss& boss = MakeBoss("", "[]");
        EXPECT_EQ(log.Count("_equipData is empty"), 1);
        EXPECT_EQ(Shown(boss), std::vector<int>({-1, -1, -1}));
        Engine::Object::DestroyImmediate(&bossCrowd->GetGameObject());
    }
    {
        Saves::StartHPBoss().SetValue(30);
        Saves::LastHPBoss().SetValue(12);
        // A resumed boss looks up its saved set, and 7 is outside the three available. A valid set
        // is chosen instead and written back to the save.
        Saves::LastBossDataEquip().SetValue(7);
        Engine::LogCapture log;
        Boss& boss = MakeBoss();
        EXPECT_EQ(log.Count("LAST_BOSS_DATA_EQUIPMENTS 7"), 1);
        const int set = Saves::LastBossDataEquip().Value();
        EXPECT_TRUE(set >= 0 && set < 3) << set;
        EXPECT_EQ(Shown(boss), std::vector<int>({set, set, set}));
        Engine::Object::DestroyImmediate(&bossCrowd->GetGameObject());
    }
    {
        Saves::LastHPBoss().SetValue(0);
        Engine::LogCapture log;
        // Two faults in one boss: a throw range that runs backwards, and a fourth slot for which
        // the three-entry sets have no piece.
        Boss& boss = MakeBoss(R"("_countMinDropFall": 3, "_countMaxDropFall": 1)", "", 4);
        EXPECT_EQ(log.Count("_countMaxDropFall 1 is below _countMinDropFall 3"), 1);
        EXPECT_EQ(log.Count("has 3 entries for 4 slots"), 1);
        EXPECT_EQ(Shown(boss).back(), -1) << "the slot the set does not name stays empty";
    }
}

TEST_F(BossTest, PushFromBlowsMembersAwayHarderTheFartherTheyStand) {
    Crowd& player = PlayerCrowd(0, 2); // at (0, 0, -30) and (0.5, 0, -30)
    const Vector3 from(0.0f, 0.0f, -29.0f);
    player.PushFrom(from, 200.0f);
    // The push is a force, so the velocities show it only after a frame.
    RunFrames(1);
    const Engine::Rigidbody& nearer = *player.Humans()[0]->Rb();
    const Engine::Rigidbody& farther = *player.Humans()[1]->Rb();
    EXPECT_LT(nearer.GetVelocity().z, 0.0f) << "away from the point";
    const float ratio = Engine::VectorMath::Magnitude(farther.GetVelocity()) /
                        Engine::VectorMath::Magnitude(nearer.GetVelocity());
    // Distances 1 and 1.118, each force times r in [0.7, 1.3].
    EXPECT_GT(ratio, 1.118f * 0.7f / 1.3f);
    // The bounds are about 0.60 and 2.08. The random factor can outweigh the difference in
    // distance, so a single push may even move the nearer member faster. Comparing speeds as
    // forces works because both members have the same body setup.
    EXPECT_LT(ratio, 1.118f * 1.3f / 0.7f);
    EXPECT_GT(farther.GetVelocity().x, 0.0f);
}

} // namespace
