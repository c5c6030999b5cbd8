// The towers-demo script's report: every player member that dies is counted once, under the
// ledger's kind when a hazard took it, as a fight loss when it died fighting, else as "other", so
// the causes add up to the members lost; enemy members are not the player's losses.
#include "TrackFixture.h"

#include "game/Crowd/Crowd.h"
#include "game/Crowd/Human.h"
#include "game/Track/HazardLosses.h"
#include "game/Track/TowersDemo.h"

#include <nlohmann/json.hpp>

namespace {

class TowersDemoTest : public TestSupport::TrackFixture {
protected:
    /// The demo with a player crowd of 6 beside a track (the ledger, an enemy crowd of 3 on it),
    /// run past its tap.
    Tavrel::TowersDemo& Demo() {
        Engine::GameObject& root = Spawn(Template("template:test/towers-demo", R"({
            "name": "Demo",
            "components": [{"type": "TowersDemo", "_track": "Track", "_player": {"path": "Player", "component": "Crowd"},
                            "_tapDelay": 0.05}],
            "children": [
              {"name": "Track", "components": [{"type": "HazardLosses"}, {"type": "ShooterTally"}],
               "children": [{"name": "Enemy", "template": "template:crowd/crowd_enemy_line", "position": [0, 0, 30],
                             "overrides": [{"path": "", "component": "Crowd", "fields": {"_targetCountOnStart": 4}}]}]},
              {"name": "Player", "template": "template:crowd/crowd_player",
               "overrides": [{"path": "", "component": "Crowd", "fields": {"_targetCountOnStart": 7}}]}]})"),
                                         Engine::Vector3(0, 0, 0));
        Tavrel::TowersDemo& demo = *root.GetComponent<Tavrel::TowersDemo>();
        demo.SetPrintReport(false);
        player = root.GetTransform().Find("Player")->GetGameObject().GetComponent<Tavrel::Crowd>();
        enemy = root.GetTransform().Find("Track/Enemy")->GetGameObject().GetComponent<Tavrel::Crowd>();
        ledger = root.GetTransform().Find("Track")->GetGameObject().GetComponent<Tavrel::HazardLosses>();
        RunFrames(10);
        return demo;
    }
    static nlohmann::json Report(const Tavrel::TowersDemo& demo) {
        return nlohmann::json::parse(demo.Report());
    }
    Tavrel::Human& Member(const Tavrel::Crowd& crowd, int index) const {
        return *crowd.Humans()[static_cast<size_t>(index)].Get();
    }

    Tavrel::Crowd* player = nullptr;
    Tavrel::Crowd* enemy = nullptr;
    Tavrel::HazardLosses* ledger = nullptr;
};

TEST_F(TowersDemoTest, EveryPlayerDeathCountsOnceUnderOneCauseAndTheCausesAddUp) {
    Tavrel::TowersDemo& demo = Demo();
    ASSERT_EQ(player->CountHuman(), 6);
    ASSERT_EQ(enemy->CountHuman(), 3);

    Tavrel::Human& shot = Member(*player, 0);
    Tavrel::Human& fighter = Member(*player, 1);
    Tavrel::Human& twice = Member(*player, 2);
    Tavrel::HazardLosses::Record(shot, "arrow", ledger->GetGameObject());
    shot.KillFight();
    fighter.stateFight = true;
    fighter.KillFight();
    twice.KillFight();
    twice.KillFight(); // a second death of the same member changes nothing
    Member(*enemy, 0).KillFight();
    RunFrames(2);

    const nlohmann::json report = Report(demo);
    EXPECT_EQ(report["player_start"], 6);
    EXPECT_EQ(report["player_count"], 3);
    EXPECT_EQ(report["losses"], nlohmann::json::parse(R"({"arrow": 1, "fight": 1, "other": 1})"));
}

} // namespace
