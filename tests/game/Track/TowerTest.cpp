// Towers: health as a count of the player's members that run into it, a column that sinks with
// it, the rewrite of a short tower's height curve, the arrows' start over a sunk column, and a
// tower that copes with missing parts.
#include "TrackFixture.h"

#include "engine/assets/Diagnostics.h"
#include "engine/assets/IDataCheck.h"
#include "engine/core/LogCapture.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "engine/text/TextMesh.h"
#include "game/Crowd/Crowd.h"
#include "game/Crowd/HumanPlayer.h"
#include "game/Flow/Chunk.h"
#include "game/Foundation/GameEventType.h"
#include "game/Track/Arrow.h"
#include "game/Track/BaseTile.h"
#include "game/Track/HazardLosses.h"
#include "game/Track/HealthSystem.h"
#include "game/Track/HumanEnemyTower.h"
#include "game/Track/LabelTextTower.h"
#include "game/Track/ShooterTally.h"
#include "game/Track/TowerTrigger.h"

#include <fmt/format.h>

#include <cmath>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace {

using Engine::Vector3;
using Tavrel::Crowd;
using Tavrel::Human;
using Tavrel::HumanEnemyTower;

// Puts towers through hits, curve rewrites, shots and data checks, and reads the results from the
// column, the label, the event trace and the level's ledgers. TowerCrowd() gives the shipped
// tower, whose health arrives through AddHumanFormation(); LoneTower() gives a bare one, whose
// health a test sets with InitTower(). Hits come either through Touch(), which also costs a
// player's member its life, or through KillFight() on the tower alone. In both cases a tower of
// health n falls on hit n + 1, and health must be set before hits count.
class TowerTest : public TestSupport::TrackFixture {
protected:
    TowerTest() {
        level.AddComponent<Tavrel::HazardLosses>();
        level.AddComponent<Tavrel::ShooterTally>();
        chunk.GetTransform().SetParent(&level.GetTransform(), false);
        chunk.AddComponent<Tavrel::Chunk>();
    }

    /// The shipped tower crowd in a chunk (so it waits for its health) at z = 10.
    Crowd& TowerCrowd() {
        Engine::GameObject& crowd =
            Spawn(Shipped("template:crowd/crowd_enemy_tower"), Vector3(0, 0, 10), &chunk.GetTransform());
        RunFrames(1);
        return *crowd.GetComponent<Crowd>();
    }
    // The search includes inactive children. The tower member exists before the crowd is given its
    // number, so this can be called ahead of AddHumanFormation(); a crowd without a tower would be
    // a null dereference.
    static HumanEnemyTower& TowerOf(const Crowd& crowd) {
        return *crowd.GetGameObject().GetComponentInChildren<HumanEnemyTower>(true);
    }

    /// A tower member alone, from JSON fields of HumanEnemyTower (its parts: Column at local y
    /// `columnY` with a Window, and a Base), under the level.
    HumanEnemyTower& LoneTower(const std::string& fields, float columnY = 0.0f) {
        // Each call registers its template under a fresh id, such as template:test/tower_1,
        // because one test may build several towers with different fields. PlayerCrowd() shares
        // the counter.
        const std::string id = "template:test/tower_" + std::to_string(++_built);
        const std::string json = R"({"layer": "ENEMY", "components": [
            {"type": "Rigidbody", "isKinematic": true},
            {"type": "CapsuleCollider", "radius": 1, "height": 2, "center": [0, 1, 0]},
            {"type": "HumanEnemyTower", "_rb": "", "_coll": "", "_capsule": "", "_oppositKill": true)" +
                                 (fields.empty() ? "" : ", " + fields) + R"(}],
            "children": [{"name": "Column", "position": [0, )" +
                                 std::to_string(columnY) +
                                 R"(, 0], "children": [{"name": "Window"}]}, {"name": "Base"}]})";
        // The parent is the level and not the chunk, so no crowd hands this tower a health; it has
        // none until the test calls InitTower().
        Engine::GameObject& tower = Spawn(Template(id, json), Vector3(0, 0, 10), &level.GetTransform());
        RunFrames(1);
        return *tower.GetComponent<HumanEnemyTower>();
    }

    /// A player's crowd of `count` members at the origin.
    Crowd& PlayerCrowd(int count) {
        std::string members;
        // Writes one JSON object per member, 0.5 apart along x, with a comma before all but the
        // first. The doubled braces are fmt's escape for literal ones. The index is passed four
        // times: once for the member's name and three times for the references that point back to
        // that name.
        for (int i = 0; i < count; ++i) {
            fmt::format_to(std::back_inserter(members),
                           R"({}{{"name": "P{}", "layer": "PLAYER", "position": [{}, 0, 0],
                "components": [{{"type": "Rigidbody", "constraints": "FreezeRotation"}},
                               {{"type": "SphereCollider", "radius": 0.22}},
                               {{"type": "HumanPlayer", "_rb": "P{}", "_coll": "P{}", "_sphere": "P{}"}}]}})",
                           i == 0 ? "" : ",", i, 0.5f * static_cast<float>(i), i, i, i);
        }
        const std::string json = fmt::format(
            R"({{"name": "Player", "layer": "PLAYER", "components": [{{"type": "Crowd", "_targetCountOnStart": 1}}],
                "children": [{}]}})",
            members);
        Engine::GameObject& crowd = Spawn(Template(fmt::format("template:test/player_{}", ++_built), json),
                                          Vector3(0.0f), &level.GetTransform());
        RunFrames(1);
        return *crowd.GetComponent<Crowd>();
    }

    /// A contact of `member` with the tower, as the physics step reports it on collision enter.
    static void Touch(Human& member, HumanEnemyTower& tower) {
        // The contact enters through the member's handler, and both sides have changed by the time
        // it returns, so a test can check the member and the tower without running a physics step.
        member.OnCollisionEnter(Engine::Collision(*tower.GetGameObject().GetComponent<Engine::Collider>(), {},
                                                  Vector3(0.0f), Vector3(0.0f)));
    }

    // Measured relative to the tower, so 0 is level with the member's own origin and negative
    // values are sunk below it.
    static float ColumnY(const HumanEnemyTower& tower) {
        return tower.Tower()->GetTransform().GetLocalPosition().y;
    }

    // Both objects are made by their initialisers before the constructor body runs, which is why
    // the constructor above can already add components to them.
    Engine::GameObject& level = Engine::GameObject::Create("Level");
    Engine::GameObject& chunk = Engine::GameObject::Create("Chunk");

private:
    int _built = 0;
};

TEST_F(TowerTest, ATowerOfFiveCountsDownToZeroAndFallsOnTheSixthHit) {
    Crowd& crowd = TowerCrowd();
    HumanEnemyTower& tower = TowerOf(crowd);
    const Engine::TextMesh& label = *crowd.GetGameObject().GetComponentInChildren<Engine::TextMesh>(true);
    const std::string prefix =
        crowd.GetGameObject().GetComponentInChildren<Tavrel::LabelTextTower>(true)->StartText();
    // What the label is told and the member's death, in order.
    tower.OnChangeHealthsEnemy.Add(Engine::Listener<int>::Tagged(
        Engine::Ref<Engine::Object>(events), &trace, [this](int h) { trace.Add(std::to_string(h)); }));
    Tavrel::EventManager::StartListening(
        Tavrel::GameEventType::I_READY_SELFDESTROY,
        Tavrel::EventListener::Tagged(Engine::Ref<Engine::Object>(events), &trace,
                                      [this](const Tavrel::EventArg&) { trace.Add("dead"); }));

    // For a tower crowd the number does not become five members: the one tower takes it as its
    // health.
    crowd.AddHumanFormation(5); // the chunk's count becomes the health
    ASSERT_NE(tower.GetHealthSystem(), nullptr);
    EXPECT_EQ(label.GetText(), prefix + "5");
    Crowd& player = PlayerCrowd(7);
    // Setting the health may already have told the listener, and the trace compared below must
    // hold nothing but the six hits.
    trace.Clear();
    Human* last = nullptr;
    // A member that dies leaves the crowd's list, so front() is a different, living member on each
    // pass. The crowd of seven covers six hits and leaves one to spare.
    for (int hit = 1; hit <= 6; ++hit) {
        SCOPED_TRACE(hit);
        last = player.Humans().front().Get();
        Touch(*last, tower);
        EXPECT_TRUE(last->MarkForDestroy()) << "each member that runs into the tower dies of it";
        EXPECT_EQ(tower.MarkForDestroy(), hit == 6);
        EXPECT_EQ(label.GetText(), prefix + std::to_string(std::max(0, 5 - hit)));
        EXPECT_FLOAT_EQ(tower.PositionYTower().y,
                        tower.AnimationHeight().Evaluate(static_cast<float>(std::max(0, 5 - hit))));
        // No frame runs after the sixth hit, because the dead member and the fallen tower must
        // both still exist for the touches that follow the loop.
        if (hit < 6) {
            RunFrames(1);
        }
    }
    // Each of the first five hits writes the new health and then the member's death. The sixth
    // writes "dead 0 dead": the tower's own death, the health it reports, and the member's death.
    EXPECT_EQ(trace.Joined(), "4 dead 3 dead 2 dead 1 dead 0 dead dead 0 dead")
        << "the tower's death comes before the health of its last hit";

    // The dead member touching again, or a live one touching the fallen tower, changes nothing.
    Touch(*last, tower);
    Human& spare = *player.Humans().front();
    Touch(spare, tower);
    EXPECT_FALSE(spare.MarkForDestroy());
    EXPECT_EQ(label.GetText(), prefix + "0") << "the label stays 0";

    // Each member counted once under "tower", and the tower's hits.
    const auto& ledger = *level.GetComponent<Tavrel::HazardLosses>();
    // The kind's count equals the total, so no loss was booked under another kind, and the two
    // extra touches above added nothing.
    EXPECT_EQ(ledger.PlayerLosses(HumanEnemyTower::LOSS_KIND), 6);
    EXPECT_EQ(ledger.PlayerTotal(), 6);
    const auto& towers = level.GetComponent<Tavrel::ShooterTally>()->Towers();
    ASSERT_EQ(towers.size(), 1u);
    EXPECT_EQ(towers[0].startHealth, 5);
    EXPECT_EQ(towers[0].hits, 6);
    EXPECT_EQ(crowd.CountHuman(), 0) << "its crowd is empty, and ends";
    // The weak reference is taken while the column still exists; a plain pointer could not tell
    // after the frames below whether its object is gone.
    const Engine::Ref<Engine::GameObject> column(tower.Tower());
    RunFrames(10);
    EXPECT_EQ(column.Get(), nullptr) << "the death swell removed the tower, column and all";
}

TEST_F(TowerTest, AHitBeforeItsHealthOnlyStartsTheDust) {
    Engine::GameObject& member =
        Spawn(Shipped("template:crowd/human_enemy_tower"), Vector3(0, 0, 10), &level.GetTransform());
    RunFrames(1);
    HumanEnemyTower& tower = *member.GetComponent<HumanEnemyTower>();
    const Engine::ParticleSystem& dust =
        *member.GetTransform().Find("Dust")->GetGameObject().GetComponent<Engine::ParticleSystem>();
    EXPECT_FALSE(dust.IsPlaying());
    // With no health system yet, this hit is not stored up: the tower given a health of 1 below
    // still needs two further hits to fall.
    tower.KillFight();
    EXPECT_TRUE(dust.IsPlaying()) << "the first hit starts the dust";
    EXPECT_EQ(tower.GetHealthSystem(), nullptr);
    EXPECT_FALSE(tower.MarkForDestroy());
    RunFrames(5);
    EXPECT_FLOAT_EQ(ColumnY(tower), 0.0f) << "nothing moves before the tower has its health";
    tower.InitTower(1);
    tower.KillFight();
    EXPECT_FALSE(tower.MarkForDestroy());
    tower.KillFight();
    EXPECT_TRUE(tower.MarkForDestroy()) << "a tower of 1 falls on its second hit";
    EXPECT_FALSE(dust.IsPlaying()) << "its dust stops when it falls";
}

// A tower is short when its curve puts the column below the window's height of −3 at its starting
// health. Its curve then gets a new last key at (health, −3), and keys at that time or later go.
// The column therefore starts exactly at the window's height, and the window is hidden.
TEST_F(TowerTest, AShortTowerStartsAtTheWindowHeightAndKeepsItsHeightKeysInOrder) {
    struct Case {
        const char* name;
        const char* keys;
        int health;
        std::vector<std::pair<float, float>> rewritten; // (time, value); empty: unchanged
    };
    // In the first case health 6 falls between (4, −5) and (8, −2), still below −3, so the key at
    // 8 goes and the one at 40 gives way to (6, −3). With health 4 the new key replaces the one
    // already at 4. Health 0 leaves no earlier key to keep. Health 25 lies between (10, −3) and
    // (40, 0), above the window, so nothing changes.
    const Case cases[] = {
        {"a key after the new last key goes",
         "[[0, -6], [4, -5], [8, -2], [40, 0]]",
         6,
         {{0, -6}, {4, -5}, {6, -3}}},
        {"a key at the new last key's time goes", "[[0, -6], [4, -5], [40, 0]]", 4, {{0, -6}, {4, -3}}},
        {"a health of 0 keeps the last key alone", "[[0, -6], [10, -3], [40, 0]]", 0, {{0, -3}}},
        {"a tall tower keeps its curve and its window", "[[0, -6], [10, -3], [40, 0]]", 25, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HumanEnemyTower& tower = LoneTower(
            std::string(R"("_tower": "Column", "_windowTower": "Column/Window", "_baseTower": "Base",
            "_maxHeightWindow": -3, "_animationBaseTower": [[-6, 0.5], [0, 1]], "_animationHeight": )") +
            c.keys);
        // A copy, unlike `keys` below, which refers to the tower's live curve; a reference here
        // would compare the rewritten curve with itself.
        const std::vector<Engine::Keyframe> before = tower.AnimationHeight().Keys();
        tower.InitTower(c.health);
        const std::vector<Engine::Keyframe>& keys = tower.AnimationHeight().Keys();
        if (c.rewritten.empty()) {
            EXPECT_EQ(keys.size(), before.size());
            EXPECT_TRUE(tower.WindowTower()->IsActiveSelf());
            EXPECT_FLOAT_EQ(ColumnY(tower), tower.AnimationHeight().Evaluate(static_cast<float>(c.health)));
            continue;
        }
        ASSERT_EQ(keys.size(), c.rewritten.size());
        for (size_t i = 0; i < keys.size(); ++i) {
            EXPECT_FLOAT_EQ(keys[i].time, c.rewritten[i].first) << i;
            EXPECT_FLOAT_EQ(keys[i].value, c.rewritten[i].second) << i;
        }
        EXPECT_FLOAT_EQ(ColumnY(tower), -3.0f) << "exactly at the window's height";
        EXPECT_FALSE(tower.WindowTower()->IsActiveSelf());
        // From there it only sinks as it loses health.
        float previous = ColumnY(tower);
        // Walks the health down one at a time from the start. A later key left in front of the new
        // last one would make the column rise on some step. For a health of 0 the loop does not
        // run.
        for (int h = c.health - 1; h >= 0; --h) {
            const float y = tower.AnimationHeight().Evaluate(static_cast<float>(h));
            EXPECT_LE(y, previous + 1e-5f) << "health " << h;
            previous = y;
        }
    }
}

TEST_F(TowerTest, AHeightCurveWithoutKeysHoldsTheColumnStillWithOneWarning) {
    Engine::LogCapture log;
    HumanEnemyTower& tower =
        LoneTower(R"("_tower": "Column", "_windowTower": "Column/Window", "_baseTower": "Base",
        "_maxHeightWindow": -3, "_animationBaseTower": [[-6, 0.5], [0, 1]], "_animationHeight": [])",
                  -4.0f);
    tower.InitTower(3); // below the window's height: the rewrite has no last key to move
    // Health 3 takes four hits. Two frames after each give the column time to move if it were
    // going to, yet are few enough that the fallen tower still exists when its column is read
    // below.
    for (int hit = 0; hit < 4; ++hit) {
        tower.KillFight();
        RunFrames(2);
    }
    EXPECT_TRUE(tower.MarkForDestroy()) << "it still takes its hits and falls";
    EXPECT_FLOAT_EQ(ColumnY(tower), -4.0f);
    // The curve is needed when the health is set and again as hits come in, but the complaint
    // about it must appear once.
    EXPECT_EQ(log.Count("_animationHeight"), 1) << log.Text();
}

TEST_F(TowerTest, ArrowsLeaveSixAboveTheMemberLessTheColumnsSink) {
    Template("template:test/arrow", R"({"components": [{"type": "Arrow"}]})");
    Crowd& target = PlayerCrowd(1);
    for (const float columnY : {0.0f, -2.5f, -5.2f}) {
        SCOPED_TRACE(columnY);
        HumanEnemyTower& tower = LoneTower(
            R"("_tower": "Column", "_prefArrow": "template:test/arrow", "_animationHeight": [[0, 0]])",
            columnY);
        // Arrows from earlier rounds stay under the level, so the new one is found by comparing
        // the lists before and after. Taking the last entry relies on a new arrow being added
        // behind the older children.
        std::vector<Tavrel::Arrow*> before;
        level.GetComponentsInChildren<Tavrel::Arrow>(before, true);
        tower.InitArcherAttak(&target);
        std::vector<Tavrel::Arrow*> after;
        level.GetComponentsInChildren<Tavrel::Arrow>(after, true);
        ASSERT_EQ(after.size(), before.size() + 1) << "the first arrow leaves at once";
        const Vector3 at = after.back()->GetTransform().GetPosition();
        // The sink is the column's distance below 0: a column at −2.5 gives a start of 3.5, and
        // one at −5.2 gives 0.8. No frame has run since the shot, so the arrow is still where it
        // started.
        EXPECT_FLOAT_EQ(at.y, 6.0f - std::abs(columnY));
        EXPECT_FLOAT_EQ(at.z, 10.0f);
        // Removed at once, since the next round puts its tower on the same spot and runs a frame.
        Engine::Object::DestroyImmediate(&tower.GetGameObject());
    }
}

TEST_F(TowerTest, ValidationNamesEveryMissingPartAndCurve) {
    Engine::Diagnostics diagnostics;
    // Each call counts its own reports from 0, while the text of all of them gathers in the shared
    // `diagnostics`. The prototypes are checked as they are, without being spawned.
    auto check = [&](const Engine::GameObject& prototype) {
        Engine::DataCheck data(diagnostics, "tower.json", "/components/2");
        prototype.GetComponentInChildren<HumanEnemyTower>(true)->CheckData(data);
        return data.Reported();
    };
    EXPECT_EQ(check(Shipped("template:crowd/human_enemy_tower")), 0);
    // Five reports for the five fields listed below, so a tower without an arrow template is not
    // reported.
    EXPECT_EQ(check(Template("template:test/bare_tower", R"({"components": [{"type": "HumanEnemyTower"}]})")),
              5);
    const std::string all = diagnostics.ToString();
    for (const char* field :
         {"/_tower", "/_baseTower", "/_windowTower", "/_animationHeight", "/_animationBaseTower"}) {
        EXPECT_NE(all.find(field), std::string::npos) << field << " in " << all;
    }
}

TEST_F(TowerTest, TheTowerTileCarriesWhatTheGeneratorAndTheFightNeed) {
    const Engine::GameObject& prototype = Shipped("template:track/enemy_2");
    // Search order matters here: the tile holds more than one candidate, and the first one found
    // decides the level at which the tile may appear.
    const Tavrel::ITile* first = prototype.GetComponentInChildren<Tavrel::ITile>(true);
    ASSERT_NE(first, nullptr);
    const auto* base = dynamic_cast<const Tavrel::BaseTile*>(first);
    ASSERT_NE(base, nullptr);
    EXPECT_NE(base->GetGameObject().GetComponent<Crowd>(), nullptr) << "the crowd's own tile comes first";
    EXPECT_EQ(first->RequiredMinimumLevel(), 4) << "the generator reads the least level from the first tile";

    Engine::GameObject& tile = Spawn(prototype, Vector3(0, 0, 20), &chunk.GetTransform());
    RunFrames(1);
    Crowd& crowd = *tile.GetComponentInChildren<Crowd>(true);
    HumanEnemyTower& tower = TowerOf(crowd);
    EXPECT_TRUE(tower.OppositKill());
    ASSERT_NE(tower.Rb(), nullptr);
    EXPECT_TRUE(tower.Rb()->IsKinematic()) << "the fight's pull must not slide it";

    // A short tower sinks its column; its member and collider stay on the road.
    crowd.AddHumanFormation(3);
    RunFrames(30);
    EXPECT_LT(ColumnY(tower), -2.9f);
    EXPECT_FLOAT_EQ(tower.GetTransform().GetPosition().y, 0.0f);
    const Engine::Aabb body = tower.GetGameObject().GetComponent<Engine::Collider>()->GetBounds();
    EXPECT_LE(body.min.y, 0.05f);
    EXPECT_GE(body.max.y, 1.0f) << "a player member running in meets it";

    // The trigger well before it and the contact volume span the road.
    const Tavrel::TowerTrigger& trigger = *tile.GetComponentInChildren<Tavrel::TowerTrigger>(true);
    EXPECT_EQ(trigger.EnemyCrowd(), &crowd);
    // The zone must reach across the road from −3.5 to 3.5 so that a crowd cannot pass beside it.
    // Its far edge must lie at least 12 units ahead of the tower; for a tower at z = 20 that means
    // z = 8 or less.
    const Engine::Aabb zone = trigger.Coll()->GetBounds();
    EXPECT_LE(zone.min.x, -3.5f);
    EXPECT_GE(zone.max.x, 3.5f);
    EXPECT_GE(tower.GetTransform().GetPosition().z - zone.max.z, 12.0f);
    const Engine::Aabb contact = crowd.GetTransform()
                                     .Find("ContactVolume")
                                     ->GetGameObject()
                                     .GetComponent<Engine::Collider>()
                                     ->GetBounds();
    EXPECT_LE(contact.min.x, -3.5f);
    EXPECT_GE(contact.max.x, 3.5f);

    // Its label shows only during play.
    Engine::GameObject& label =
        tower.GetGameObject().GetComponentInChildren<Tavrel::LabelTextTower>(true)->GetGameObject();
    EXPECT_FALSE(label.IsActiveSelf());
    Tavrel::EventManager::EmitEvent(Tavrel::GameEventType::TAP_TO_PLAY);
    EXPECT_TRUE(label.IsActiveSelf());
    EXPECT_EQ(label.GetComponent<Engine::TextMesh>()->GetText(),
              label.GetComponent<Tavrel::LabelTextTower>()->StartText() + "3");
}

TEST_F(TowerTest, EnemyTileLabelsShowTheirNumbersOnceThePlayBegins) {
    // The labels are hidden before the tap, yet they must have found their numbers by then.
    Engine::GameObject& line =
        Spawn(Shipped("template:track/enemy_0"), Vector3(0, 0, 20), &chunk.GetTransform());
    Engine::GameObject& towers =
        Spawn(Shipped("template:track/enemy_2"), Vector3(0, 0, 40), &chunk.GetTransform());
    RunFrames(1);
    // The same call means two things: the first crowd gains seven members and its label counts
    // them, while the second turns 12 into its tower's health.
    line.GetComponentInChildren<Crowd>(true)->AddHumanFormation(7);
    towers.GetComponentInChildren<Crowd>(true)->AddHumanFormation(12);
    RunFrames(1);
    Engine::GameObject& count = line.GetTransform().Find("Crowd/Count")->GetGameObject();
    Engine::GameObject& health = towers.GetComponentInChildren<Tavrel::LabelTextTower>(true)->GetGameObject();
    EXPECT_FALSE(count.IsActiveSelf());
    EXPECT_FALSE(health.IsActiveSelf());
    // Both labels were inactive during the frame above, and no frame runs after this event, so the
    // texts must be right as soon as the labels appear.
    Tavrel::EventManager::EmitEvent(Tavrel::GameEventType::TAP_TO_PLAY);
    EXPECT_EQ(count.GetComponent<Engine::TextMesh>()->GetText(), "7");
    EXPECT_EQ(health.GetComponent<Engine::TextMesh>()->GetText(),
              health.GetComponent<Tavrel::LabelTextTower>()->StartText() + "12");
}

} // namespace
