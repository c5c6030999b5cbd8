/*
 * Drives the level flow through its events and checks what comes out: the saved counters, the open
 * panel, the active level, the ad calls and the analytics events. The fixture builds tuning,
 * templates, panels and services first; a test then sets the saved state, calls Wake() to start a
 * manager, emits events and runs frames before it looks at panels. Results are handled inside the
 * emit, while panel checks follow at least one frame. Saves and the manager's static values
 * outlast a manager, so looped tests reset them per row and, where they wake a new manager each
 * time, destroy the old one first.
 */
#include "game/Flow/GameManager.h"

#include "GameDataFixture.h"
#include "RecordingAdvertising.h"
#include "RecordingAnalyticsSink.h"
#include "engine/core/LogCapture.h"
#include "engine/ui/Canvas.h"
#include "game/Economy/WinGiftPanel.h"
#include "game/Foundation/GameEventType.h"
#include "game/Foundation/Saves.h"
#include "game/Services/EventsAnalytics.h"
#include "game/UI/DataProvider.h"
#include "game/UI/IDataConsumer.h"
#include "game/UI/Panel.h"
#include "game/UI/UI.h"

#include <climits>
#include <fmt/format.h>

namespace Tavrel {
namespace {

using Modules::Saves::Saves;
using Modules::UI::TypePanelID;

// Remembers the data bundle a panel was opened with.
class DataProbe final : public Engine::Component, public Modules::UI::IDataConsumer {
public:
    // Keeps just the latest bundle, so a test that opens the panel more than once has to reset
    // lastData itself to tell a new opening from an old one.
    void SetData(const Modules::UI::IDataProvider& data) override { lastData = data.GetData<bool>(); }
    bool lastData = false;
};

// The flow with everything it talks to: the tuning, two level templates (named "Level0" and
// "Level1" so a test can tell which one was made), the panel manager with a placed panel per id,
// the ad facade and analytics doubles. The manager is built inactive; Wake() starts it.
class GameManagerTest : public TestSupport::GameDataFixture {
protected:
    /// Changes the tuning in use (the record is shared, so the change is seen at once).
    void Configure(int bossEachLevel, float giftProgressDelta = 25.0f, int levelRateUs = 5) {
        // All three values are written on each call, so Configure(5) also puts the gift delta back
        // to 25 and the rating level back to 5.
        tuning->bossEachLevel = bossEachLevel;
        tuning->giftProgressDelta = giftProgressDelta;
        tuning->levelRateUs = levelRateUs;
    }

    // Order matters here: the tuning record has to be written and loaded before the config that
    // refers to it, and the panels have to be in place before the canvas is switched on.
    void SetUp() override {
        Write("tuning.json", R"({"type": "TuningRecord"})");
        tuning = Load<TuningRecord>("data:tuning");
        MakeConfig("data:tuning");
        Configure(5);
        Engine::GameObject& holder = world.CreateDormantObject("Templates", nullptr, false);
        for (const char* name : {"Level0", "Level1"}) {
            Engine::GameObject& prototype = world.CreateDormantObject(name, &holder.GetTransform(), true);
            prototype.AddComponent<Level>();
            levelTemplates.emplace_back(prototype);
        }
        Engine::GameObject& canvas = Engine::GameObject::Create("Canvas");
        // The canvas stays inactive while the panels and the first panel's id are filled in, so
        // the panel manager starts with a complete list.
        canvas.SetActive(false);
        canvas.AddComponent<Engine::Canvas>();
        ui = &canvas.AddComponent<Modules::UI::UI>();
        for (const TypePanelID id :
             {TypePanelID::START, TypePanelID::GAMEPLAY, TypePanelID::WIN, TypePanelID::LOSE,
              TypePanelID::LOSEBOSS, TypePanelID::PRISE, TypePanelID::RATEUS}) {
            Engine::GameObject& panel = Engine::GameObject::Create("Panel");
            panel.GetTransform().SetParent(&canvas.GetTransform());
            panel.SetActive(false);
            panel.AddComponent<Modules::UI::Panel>().SetPanelID(id);
            // Only the win panel gets a probe, so lastData tells whether that panel in particular
            // was opened with a true bundle.
            if (id == TypePanelID::WIN) {
                winData = &panel.AddComponent<DataProbe>();
            }
            ui->CanvasPanels().emplace_back(panel);
        }
        ui->SetInitPanelId(static_cast<int>(TypePanelID::START));
        canvas.SetActive(true);
        // Tests call Wake() after this, so the manager finds both services at start-up unless a
        // test has destroyed them first.
        ads = &Engine::GameObject::Create("Ads").AddComponent<RecordingAdvertising>();
        Engine::GameObject::Create("Analytics").AddComponent<Analytics::EventsAnalytics>();
    }

    // Starts a manager and runs one frame. The object is inactive while the component is added, so
    // the templates and the load flag are set before start-up reads them. With loadOnStart false
    // the saves are still refreshed, but no level is made.
    GameManager& Wake(bool loadOnStart = true) {
        Engine::GameObject& object = Engine::GameObject::Create("GameManager");
        object.SetActive(false);
        GameManager& made = object.AddComponent<GameManager>();
        made.PrefLevel() = levelTemplates;
        made.SetGenerateLevelOnStart(loadOnStart);
        object.SetActive(true);
        RunFrames(1);
        return made;
    }

    int CurrentPanel() const { return ui->CurrentPanelId(); }
    static int Id(TypePanelID id) { return static_cast<int>(id); }
    // Needs a live manager, as Instance() is used without a check; only a missing level is
    // reported as "none".
    std::string ActiveLevelName() const {
        const Level* level = GameManager::Instance()->LevelActive();
        return level != nullptr ? level->GetName() : "none";
    }
    // Gathers the result parameter of the recorded events in the order they were sent. Events
    // without that parameter add nothing, so the list's length is the number of results reported.
    // A result that is not a string would make std::get throw.
    std::vector<std::string> Results() const {
        std::vector<std::string> results;
        for (const RecordedAnalyticsEvent& event : sink.events) {
            for (const auto& [key, value] : event.parameters) {
                if (key == Analytics::EventsAnalytics::RESULT) {
                    results.push_back(std::get<std::string>(value));
                }
            }
        }
        return results;
    }
    // Counts exact matches since the call list was last cleared, so "LoadBanner" does not match a
    // longer entry.
    int Calls(const std::string& call) const {
        return static_cast<int>(std::count(ads->calls.begin(), ads->calls.end(), call));
    }

    RecordingAnalyticsSink sink;
    // Points at the loaded record that the config also uses, which is why Configure() takes effect
    // without a reload.
    TuningRecord* tuning = nullptr;
    std::vector<Engine::TemplateRef<>> levelTemplates;
    Modules::UI::UI* ui = nullptr;
    // Set to null by the coin test, which swaps the probe for the real paying component.
    DataProbe* winData = nullptr;
    RecordingAdvertising* ads = nullptr;
};

// For a positive cadence a level is a boss level when won % each equals each - 1: with 5, both 4
// and 9 leave 4, while 10 leaves 0. A cadence of zero or less never gives a boss.
TEST(GameManagerBossCadence, RemainderOfTheWonCountAgainstTheCadence) {
    struct Case {
        int each;
        int won;
        bool boss;
    };
    // The extreme rows guard the arithmetic. A cadence of 0 would divide by zero, INT_MIN % -1
    // overflows, and INT_MIN - 1 does too. INT_MIN % 3 is -2, which must not be taken for the
    // remainder 2; INT_MAX % 5 is 2, and INT_MAX % 2 is 1, a boss.
    const Case cases[] = {
        {5, 0, false},       {5, 3, false},       {5, 4, true},   {5, 9, true},
        {5, 10, false},      {1, 0, true},        {1, 7, true},   {0, 0, false},
        {0, -1, false},      {0, INT_MAX, false}, {-1, 0, false}, {-1, INT_MIN, false},
        {5, INT_MAX, false}, {2, INT_MAX, true},  {5, -1, false}, {INT_MIN, 0, false},
        {3, INT_MIN, false},
    };
    Engine::World world;
    TuningRecord record;
    Engine::GameObject::Create("GameConfig").AddComponent<GameConfig>().SetTuning(&record);
    for (const Case& c : cases) {
        // The config holds a pointer to this record, so the new cadence applies to the very next
        // call.
        record.bossEachLevel = c.each;
        EXPECT_EQ(GameManager::LevelIsBoss(c.won), c.boss) << "cadence " << c.each << ", won " << c.won;
    }
}

TEST_F(GameManagerTest, StartUpRebuildsTheSavesAndAsksForTheBanner) {
    Saves::LevelCompleteSum().SetValue(6);
    Saves::CurrentLevel().SetValue(7); // from some older state: never used as an index
    GameManager& manager = Wake();
    EXPECT_EQ(GameManager::Instance(), &manager);
    // 6 % 5 leaves 1, not 4, so the next level is an ordinary one and the index becomes 0. The
    // stored 7 would lie outside the two templates.
    EXPECT_EQ(Saves::CurrentLevel().Value(), 0);
    EXPECT_FLOAT_EQ(Saves::GiftProgress().Value(), 50.0f) << "25 x (6 mod 4)";
    EXPECT_EQ(Saves::SelectedStoreItem().Value(), "Default");
    EXPECT_EQ(Saves::SelectedStoreItemColor().Value(), "DefaultColor");
    EXPECT_EQ(Calls("LoadBanner"), 1);
    EXPECT_EQ(ActiveLevelName(), "Level0");

    // Nine wins leave 4 against the cadence of 5, so a refresh now has to give the boss index 1.
    // That makes the second manager's work visible in the saves.
    Saves::LevelCompleteSum().SetValue(9);
    Engine::GameObject& object = Engine::GameObject::Create("Second");
    // The second manager's object is destroyed, so it is watched through a Ref; the plain
    // reference must not be used once the frame has run.
    const Engine::Ref<Engine::GameObject> second(&object);
    object.AddComponent<GameManager>().PrefLevel() = levelTemplates;
    RunFrames(1);
    EXPECT_FALSE(second);
    EXPECT_EQ(GameManager::Instance(), &manager);
    EXPECT_EQ(Saves::CurrentLevel().Value(), 1) << "the second one still refreshes the saves";
    EXPECT_EQ(Calls("LoadBanner"), 2);
    EXPECT_EQ(ActiveLevelName(), "Level0") << "but loads no level";
}

TEST_F(GameManagerTest, GiftProgressFromBadDeltasStaysDefined) {
    struct Case {
        float delta;
        float expected;
        bool warns;
    };
    // 7 levels won: 25 → 25 × (7 mod 4); 30 → 30 × (7 mod 4); a tiny delta has a cycle past
    // every count (the conversion saturates), so the bar is just delta × 7.
    const Case cases[] = {{25.0f, 75.0f, false},
                          {30.0f, 90.0f, false},
                          {0.0f, 0.0f, true},
                          {-5.0f, 0.0f, true},
                          {1e-30f, 7e-30f, false}};
    Saves::LevelCompleteSum().SetValue(7);
    for (const Case& c : cases) {
        Configure(5, c.delta);
        // The capture has to exist before the manager wakes, because the progress is worked out
        // during start-up.
        Engine::LogCapture log;
        GameManager& manager = Wake(false);
        EXPECT_FLOAT_EQ(Saves::GiftProgress().Value(), c.expected) << "delta " << c.delta;
        EXPECT_EQ(log.Contains("GiftProgressDelta"), c.warns) << "delta " << c.delta;
        // Without this the next row's manager would be a second instance beside the first.
        Engine::Object::DestroyImmediate(&manager.GetGameObject());
    }
}

TEST_F(GameManagerTest, TheBossLevelFollowsTheCadenceAndAWinMovesPastIt) {
    Saves::LevelCompleteSum().SetValue(4);
    // The win below brings the count to 5, which is also the default rating level. Marking the
    // prompt as already shown keeps it from covering the start panel checked at the end.
    Saves::DidRateUs().SetValue(1);
    Wake();
    EXPECT_EQ(ActiveLevelName(), "Level1");
    const Engine::Ref<Level> bossLevel(GameManager::Instance()->LevelActive());

    EventManager::EmitEvent(GameEventType::WIN);
    // Checked without running a frame: the count and the next index are updated while the event is
    // being emitted. 5 % 5 is 0, so the level after the boss is ordinary again.
    EXPECT_EQ(Saves::LevelCompleteSum().Value(), 5);
    EXPECT_EQ(Saves::CurrentLevel().Value(), 0);
    EventManager::EmitEvent(GameEventType::TAP_TO_NEXT);
    RunFrames(1);
    EXPECT_EQ(ActiveLevelName(), "Level0");
    EXPECT_EQ(CurrentPanel(), Id(TypePanelID::START));
    EXPECT_FALSE(bossLevel) << "the old level is gone";
}

TEST_F(GameManagerTest, WinsOpenThePrizeOrTheWinPanelAndAskForInterstitials) {
    struct Case {
        int wonBefore;
        int forceRewarded;
        TypeWin winType;
        TypePanelID panel;
        int interstitials;
        const char* result;
    };
    // The rows fit a prize at each third win, judged by the count after the win: 2 + 1 = 3 and 8 +
    // 1 = 9 open it, 4 and 5 do not. INT_MIN % 3 is -2, so the wrapped count opens the win panel.
    // The reported result follows the win type, not the count.
    const Case cases[] = {
        {2, 0, TypeWin::STAIRS, TypePanelID::PRISE, 0, "win"},     // the 3rd win: prize, no ad
        {3, 0, TypeWin::STAIRS, TypePanelID::WIN, 1, "win"},       // the 4th: ad and win panel
        {8, 0, TypeWin::BOSS, TypePanelID::PRISE, 0, "boss_win"},  // the 9th
        {4, 1, TypeWin::BOSS, TypePanelID::WIN, 0, "boss_win"},    // developer flag: no ad
        {INT_MAX, 0, TypeWin::STAIRS, TypePanelID::WIN, 1, "win"}, // the count wraps to INT_MIN
    };
    Wake();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.wonBefore);
        Saves::LevelCompleteSum().SetValue(c.wonBefore);
        Saves::ForceRewardedAds().SetValue(c.forceRewarded);
        GameManager::SetWinType(c.winType);
        // One manager serves all rows, so the recorded calls, events and probe value are cleared
        // here; a true left by an earlier win panel would otherwise show up in a prize row.
        ads->calls.clear();
        sink.events.clear();
        winData->lastData = false;
        EventManager::EmitEvent(GameEventType::WIN);
        RunFrames(1);
        EXPECT_EQ(CurrentPanel(), Id(c.panel));
        EXPECT_EQ(Calls("ShowInterstitial"), c.interstitials);
        EXPECT_EQ(winData->lastData, c.panel == TypePanelID::WIN);
        const std::vector<std::string> results = Results();
        ASSERT_EQ(results.size(), 1u);
        EXPECT_EQ(results[0], c.result);
        // The total is checked as well as the result, so an extra event without a result parameter
        // would also be noticed.
        EXPECT_EQ(sink.events.size(), 1u + static_cast<size_t>(c.interstitials))
            << "plus the interstitial event";
        EventManager::EmitEvent(GameEventType::TAP_TO_NEXT); // every win is a level's own
        RunFrames(1);
    }
}

TEST_F(GameManagerTest, WithoutServicesAWinStillReachesItsPanel) {
    // Both services go before the manager wakes, so start-up, with its banner request, has to cope
    // without them as well as the win.
    Engine::Object::DestroyImmediate(&ads->GetGameObject());
    Engine::Object::DestroyImmediate(&Analytics::EventsAnalytics::Instance()->GetGameObject());
    Wake();
    // Three wins before this one make it the fourth, the case that asks for an interstitial and
    // opens the win panel when the ads are there.
    Saves::LevelCompleteSum().SetValue(3);
    EventManager::EmitEvent(GameEventType::WIN);
    RunFrames(1);
    EXPECT_EQ(CurrentPanel(), Id(TypePanelID::WIN));
}

TEST_F(GameManagerTest, AnEmptiedCrowdLosesAfterTwoSecondsAndABossLossKeepsItsCoins) {
    struct Case {
        bool bossFight;
        // This row shows that the kind of loss is decided when the wait ends: a boss fight that
        // starts after the crowd is gone still makes it a boss loss.
        bool bossStartsDuringTheWait;
        TypePanelID panel;
        int coins;
        const char* result;
    };
    const Case cases[] = {
        {false, false, TypePanelID::LOSE, 100, "lose"},
        {true, false, TypePanelID::LOSEBOSS, 160, "boss_not_defeated"},
        {false, true, TypePanelID::LOSEBOSS, 160, "boss_not_defeated"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.panel == TypePanelID::LOSE ? "ordinary" : "boss");
        // Four wins against the cadence of 5 select Level1, and as a loss leaves the count alone,
        // the restart has to select it again.
        Saves::LevelCompleteSum().SetValue(4);
        Saves::SoftCurrency().SetValue(100);
        GameManager& manager = Wake();
        ASSERT_EQ(ActiveLevelName(), "Level1");
        // Set after Wake(), because loading a level puts the coins back to 0, as the check after
        // the restart shows.
        GameManager::SetCashCouins(60);
        if (c.bossFight) {
            EventManager::EmitEvent(GameEventType::START_BOSS_FIGHT);
        }
        sink.events.clear();
        EventManager::EmitEvent(GameEventType::ALL_HUMAN_IN_CROWD_PALYER_DESTROY);
        RunFrames(60);
        if (c.bossStartsDuringTheWait) {
            EventManager::EmitEvent(GameEventType::START_BOSS_FIGHT);
        }
        EXPECT_TRUE(Results().empty()) << "not before two seconds";
        // 60 + 62 makes 122 frames, just past two seconds at 60 frames a second.
        RunFrames(62);
        EXPECT_EQ(CurrentPanel(), Id(c.panel));
        // A boss loss banks the level's coins, 100 + 60 = 160; an ordinary loss drops them and the
        // balance stays at 100.
        EXPECT_EQ(Saves::SoftCurrency().Value(), c.coins);
        ASSERT_EQ(Results().size(), 1u);
        EXPECT_EQ(Results()[0], c.result);
        EXPECT_EQ(Saves::LevelCompleteSum().Value(), 4) << "a loss counts nothing";

        EventManager::EmitEvent(GameEventType::TAP_TO_RESTART);
        RunFrames(1);
        EXPECT_EQ(ActiveLevelName(), "Level1") << "the same level again";
        EXPECT_EQ(CurrentPanel(), Id(TypePanelID::START));
        EXPECT_EQ(GameManager::CashCouins(), 0);
        EXPECT_EQ(manager.LoseType(), "LOSE");
        Engine::Object::DestroyImmediate(&manager.GetGameObject());
    }
}

TEST_F(GameManagerTest, ACrowdUsedUpOnTheStairWinsAfterThreeSeconds) {
    Wake();
    // With this flag set, the event that otherwise leads to a loss leads to a win instead, after a
    // longer wait.
    GameManager::SetAllPlayerDestroyToWin(true);
    EventManager::EmitEvent(GameEventType::ALL_HUMAN_IN_CROWD_PALYER_DESTROY);
    // 150 frames is past the two seconds of a loss but short of three, so the unchanged count
    // shows that the longer wait is in use. The next 35 frames pass 180.
    RunFrames(150);
    EXPECT_EQ(Saves::LevelCompleteSum().Value(), 0);
    RunFrames(35);
    EXPECT_EQ(Saves::LevelCompleteSum().Value(), 1);
    EXPECT_EQ(CurrentPanel(), Id(TypePanelID::WIN));
    EventManager::EmitEvent(GameEventType::TAP_TO_NEXT);
    RunFrames(1);
    // The flag is static. Left set, it would turn an emptied crowd on the next level into a win.
    EXPECT_FALSE(GameManager::AllPlayerDestroyToWin()) << "reset by the next level's load";
}

// A boss that falls just as the last member does, or a finish crossed while the crowd empties,
// sends two results: the first stands (one panel, one analytics result, one win counted).
TEST_F(GameManagerTest, ALevelHasOneResultAndALaterOneIsIgnored) {
    struct Case {
        std::string_view first;
        std::string_view second;
        TypePanelID panel;
        int won;
    };
    const Case cases[] = {
        {GameEventType::WIN, GameEventType::LOSE_BOSS, TypePanelID::WIN, 1},
        {GameEventType::LOSE_BOSS, GameEventType::WIN, TypePanelID::LOSEBOSS, 0},
        {GameEventType::LOSE, GameEventType::WIN, TypePanelID::LOSE, 0},
        {GameEventType::WIN, GameEventType::WIN, TypePanelID::WIN, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(fmt::format("{} then {}", c.first, c.second));
        Saves::LevelCompleteSum().SetValue(0);
        Saves::SoftCurrency().SetValue(0);
        GameManager& manager = Wake();
        GameManager::SetCashCouins(40);
        sink.events.clear();
        Engine::LogCapture log;
        // Both events go out before any frame runs, so the first result has to be recorded during
        // its own emit for the second to be turned away.
        EventManager::EmitEvent(c.first);
        EventManager::EmitEvent(c.second);
        RunFrames(1);
        EXPECT_EQ(CurrentPanel(), Id(c.panel));
        EXPECT_EQ(Results().size(), 1u);
        EXPECT_EQ(Saves::LevelCompleteSum().Value(), c.won);
        // Only a boss loss banks the 40 coins here. A win pays through a component on its panel,
        // and in this test that panel carries just the probe.
        EXPECT_EQ(Saves::SoftCurrency().Value(), c.first == GameEventType::LOSE_BOSS ? 40 : 0);
        EXPECT_TRUE(log.Contains(fmt::format("already ended with {}; {} ignored", c.first, c.second)));
        EXPECT_EQ(manager.LevelResult(), c.first);

        // The tap matches the panel that is open: a win goes on to the next level, a loss restarts
        // the same one. Either way a level is loaded, which clears the result.
        EventManager::EmitEvent(c.panel == TypePanelID::WIN ? GameEventType::TAP_TO_NEXT
                                                            : GameEventType::TAP_TO_RESTART);
        RunFrames(1);
        EXPECT_EQ(manager.LevelResult(), "") << "the next level has a result of its own";
        Engine::Object::DestroyImmediate(&manager.GetGameObject());
    }
}

// A level's coins reach the balance once: the win panel opened again for the same level (through
// the prize panel, or on top of itself: a reopened panel gets its data again) or after a lost
// boss fight banked them pays nothing more; the next level's load opens the bank again.
TEST_F(GameManagerTest, ALevelsCoinsReachTheBalanceOnce) {
    // The panel is reachable only through its probe, so it is fetched before the probe is
    // destroyed. The pointer is then set to null so that it does not dangle.
    Engine::GameObject& winPanel = winData->GetGameObject();
    Engine::Object::DestroyImmediate(winData);
    winData = nullptr;
    winPanel.AddComponent<WinGiftPanel>(); // pays through the bank as it opens
    Saves::SoftCurrency().SetValue(100);
    Wake();
    // Opens the win panel directly with a true bundle and emits no WIN, so the win count and the
    // level's result are left alone.
    const auto openWinAgain = [this] { ui->Open(TypePanelID::WIN, Modules::UI::DataProvider(true)); };

    EventManager::EmitEvent(GameEventType::OPEN_PRIZE_PANEL); // the space key in mid-run
    RunFrames(1);
    openWinAgain(); // the level has no coins yet: nothing is paid, and nothing is kept back
    RunFrames(1);
    EXPECT_EQ(Saves::SoftCurrency().Value(), 100);
    GameManager::SetCashCouins(40);
    // The two wins in this test are the first and second, so neither opens the prize panel by
    // itself. The earlier prize event did not end the level, since this win is still accepted.
    EventManager::EmitEvent(GameEventType::WIN);
    RunFrames(1);
    ASSERT_EQ(CurrentPanel(), Id(TypePanelID::WIN));
    EXPECT_EQ(Saves::SoftCurrency().Value(), 140);
    EventManager::EmitEvent(GameEventType::OPEN_PRIZE_PANEL); // as the space key does
    RunFrames(1);
    EXPECT_EQ(CurrentPanel(), Id(TypePanelID::PRISE));
    openWinAgain(); // the prize panel's continue button
    RunFrames(1);
    openWinAgain(); // on top of itself
    RunFrames(1);
    EXPECT_EQ(Saves::SoftCurrency().Value(), 140);
    // The bank keeps track of the amount paid and not just that it paid: 55 - 40 leaves 15, so the
    // balance goes from 140 to 155, and the second opening adds nothing.
    GameManager::SetCashCouins(55);
    openWinAgain(); // coins earned after the panel first opened are paid, the first 40 not again
    openWinAgain();
    RunFrames(1);
    EXPECT_EQ(CurrentPanel(), Id(TypePanelID::WIN));
    EXPECT_EQ(Saves::SoftCurrency().Value(), 155);

    EventManager::EmitEvent(GameEventType::TAP_TO_NEXT);
    RunFrames(1);
    // The new level starts with nothing paid, so all 30 coins count: 155 + 30 = 185.
    GameManager::SetCashCouins(30);
    EventManager::EmitEvent(GameEventType::WIN);
    RunFrames(1);
    EXPECT_EQ(Saves::SoftCurrency().Value(), 185) << "the next level pays again";

    EventManager::EmitEvent(GameEventType::TAP_TO_NEXT);
    RunFrames(1);
    GameManager::SetCashCouins(20);
    EventManager::EmitEvent(GameEventType::LOSE_BOSS);
    RunFrames(1);
    EXPECT_EQ(CurrentPanel(), Id(TypePanelID::LOSEBOSS));
    // The lost boss fight pays by itself, without the win panel: 185 + 20 = 205.
    EXPECT_EQ(Saves::SoftCurrency().Value(), 205);
    EventManager::EmitEvent(GameEventType::OPEN_PRIZE_PANEL);
    RunFrames(1);
    openWinAgain();
    RunFrames(1);
    EXPECT_EQ(CurrentPanel(), Id(TypePanelID::WIN));
    EXPECT_EQ(Saves::SoftCurrency().Value(), 205) << "the lost boss fight banked them";
}

TEST_F(GameManagerTest, TheRatingPromptOpensOnceAcrossRuns) {
    // The prompt is due from two wins on, and the run starts with one, so the first load opens the
    // plain start panel.
    Configure(5, 25.0f, 2);
    Saves::LevelCompleteSum().SetValue(1);
    GameManager& manager = Wake();
    EXPECT_EQ(CurrentPanel(), Id(TypePanelID::START));
    EXPECT_EQ(Saves::DidRateUs().Value(), 0);

    EventManager::EmitEvent(GameEventType::WIN);
    EventManager::EmitEvent(GameEventType::TAP_TO_NEXT);
    RunFrames(1);
    EXPECT_EQ(CurrentPanel(), Id(TypePanelID::RATEUS)) << "the first load with 2 won";
    EXPECT_EQ(Saves::DidRateUs().Value(), 1);
    ui->Back();
    RunFrames(1);

    // No win comes before this tap, so the count is still 2 and only the stored flag keeps the
    // prompt from opening again.
    EventManager::EmitEvent(GameEventType::TAP_TO_NEXT);
    RunFrames(1);
    EXPECT_EQ(CurrentPanel(), Id(TypePanelID::START));

    Engine::Object::DestroyImmediate(&manager.GetGameObject());
    // Reopening drops whatever was not saved, so the second manager sees just what the flow itself
    // wrote out.
    prefs.Reopen();
    Wake();
    EXPECT_EQ(CurrentPanel(), Id(TypePanelID::START)) << "a later run does not ask again";
}

TEST_F(GameManagerTest, TapToPlayCountsTheStartAndOpensTheGameplayPanel) {
    Wake();
    EventManager::EmitEvent(GameEventType::TAP_TO_PLAY);
    RunFrames(1);
    EXPECT_EQ(Saves::LevelCountTapToPlay().Value(), 1);
    EXPECT_EQ(CurrentPanel(), Id(TypePanelID::GAMEPLAY));

    // The prize panel can be opened straight from play; no win has to come first.
    EventManager::EmitEvent(GameEventType::OPEN_PRIZE_PANEL);
    RunFrames(1);
    EXPECT_EQ(CurrentPanel(), Id(TypePanelID::PRISE));
}

TEST_F(GameManagerTest, ALoadAnnouncedWithSomethingElseLeavesNoActiveLevel) {
    Wake();
    ASSERT_EQ(ActiveLevelName(), "Level0");
    // The event normally carries the loaded level. With an integer in its place the manager has to
    // let go of the old level at once, as no frame runs before the check.
    EventManager::EmitEvent(GameEventType::LEVEL_DID_LOAD, EventArg(int32_t{3}));
    EXPECT_EQ(ActiveLevelName(), "none");
}

TEST_F(GameManagerTest, SkippingALevelCountsItAsABossWinWithoutAPanel) {
    Wake();
    // The gameplay panel is opened first so that a win panel or a start panel opened by the skip
    // would show up as a change.
    ui->Open(TypePanelID::GAMEPLAY);
    GameManager::Instance()->DebugNextLevel();
    RunFrames(1);
    EXPECT_EQ(Saves::LevelCompleteSum().Value(), 1);
    // The result is a boss win although the skipped level was the ordinary Level0. With one win, 1
    // % 5 is not 4, so the level that follows is Level0 too.
    EXPECT_EQ(Results(), (std::vector<std::string>{"boss_win"}));
    EXPECT_EQ(CurrentPanel(), Id(TypePanelID::GAMEPLAY));
    EXPECT_EQ(ActiveLevelName(), "Level0");
}

} // namespace
} // namespace Tavrel
