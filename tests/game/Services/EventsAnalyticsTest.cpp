/*
 * Calls the analytics facade as the game would and checks the events that reach a recording sink:
 * their ids, their parameters and the requests to send. The fixture creates the facade and runs a
 * frame so that it is registered before a test starts. Level numbers are worked out from two saved
 * counters, levels won and taps to play, so tests set these before calling an event method. The
 * development-build flag is global and is put back by the test that changes it.
 */
#include "game/Services/EventsAnalytics.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Loop.h"
#include "engine/core/World.h"
#include "game/Foundation/Saves.h"

#include <gtest/gtest.h>

#include "PrefsSandbox.h"
#include "RecordingAnalyticsSink.h"

namespace Tavrel::Analytics {
namespace {

using Modules::Saves::Saves;
using Services::AnalyticsParameters;
using Services::AnalyticsValue;

class EventsAnalyticsTest : public ::testing::Test {
protected:
    // The members below are already constructed when this body runs, so the world exists before
    // the object is created and the sink before the first tick.
    EventsAnalyticsTest() {
        Engine::GameObject::Create("Analytics").AddComponent<EventsAnalytics>();
        loop.Tick(1.0 / 60.0);
    }

    // Needs at least one recorded event, as back() on an empty list is undefined.
    const RecordedAnalyticsEvent& Last() const { return sink.events.back(); }

    // Declared first, so it is set up before the world and torn down after it.
    Modules::Saves::PrefsSandbox prefs;
    Engine::World world;
    Engine::Loop loop{world};
    RecordingAnalyticsSink sink;
};

AnalyticsParameters LevelFinish(int64_t level, int64_t count, std::string result) {
    return {{"level_number", level}, {"level_count", count}, {"result", std::move(result)}};
}

TEST_F(EventsAnalyticsTest, TheFirstLevelOfAFreshInstallStartsAndFinishesWithTheRightNumbers) {
    ASSERT_NE(EventsAnalytics::Instance(), nullptr);
    EventsAnalytics::Instance()->AnalyticsEventTapToPlay();
    ASSERT_EQ(sink.events.size(), 1u);
    EXPECT_EQ(Last().id, "level_start");
    // Both counters are still 0, and a start reports each of them plus one.
    EXPECT_EQ(Last().parameters,
              (AnalyticsParameters{{"level_number", int64_t{1}}, {"level_count", int64_t{1}}}));

    // The tap stores its count, the win raises the won count, then the win is reported.
    Saves::LevelCountTapToPlay().SetValue(1);
    // The win is already counted when it is reported, so the level number is the won total as it
    // stands, 1, while the level count is the stored tap count plus one, 2.
    Saves::LevelCompleteSum().SetValue(1);
    EventsAnalytics::Instance()->AnalyticsEventWinUsualy();
    EXPECT_EQ(Last().id, "level_finish");
    EXPECT_EQ(Last().parameters, LevelFinish(1, 2, "win"));
    EXPECT_EQ(sink.sends, 2) << "every event asks for the buffer to be sent";
}

TEST_F(EventsAnalyticsTest, EachLevelEndNamesItsResultAndLevel) {
    // With 4 won and 6 taps, the full win reports level 4, since its own win is included. The
    // other two endings report 4 + 1 = 5, the level still being played. The count is 6 + 1 = 7 for
    // all three.
    Saves::LevelCompleteSum().SetValue(4);
    Saves::LevelCountTapToPlay().SetValue(6);
    struct Case {
        void (EventsAnalytics::*operation)();
        AnalyticsParameters expected;
    };
    const Case cases[] = {
        {&EventsAnalytics::AnalyticsEventWinFull, LevelFinish(4, 7, "boss_win")},
        {&EventsAnalytics::AnalyticsEventWinWothoutBoss, LevelFinish(5, 7, "boss_not_defeated")},
        {&EventsAnalytics::AnalyticsEventLose, LevelFinish(5, 7, "lose")},
    };
    for (const Case& c : cases) {
        (EventsAnalytics::Instance()->*c.operation)();
        EXPECT_EQ(Last().id, "level_finish");
        EXPECT_EQ(Last().parameters, c.expected);
    }
}

TEST_F(EventsAnalyticsTest, RewardAndShopEventsSendTheirPlace) {
    EventsAnalytics& analytics = *EventsAnalytics::Instance();
    // The place sent is the first entry of the list; the first argument and the second entry don't
    // appear in the event.
    analytics.AnalyticsEventShowRewarded("ignored", {"prize_box2", "prize_case2"});
    EXPECT_EQ(Last().id, "complete_show_rewarded");
    EXPECT_EQ(Last().parameters, (AnalyticsParameters{{"place", std::string("prize_box2")}}));

    // The argument has no effect on the event, whose place is fixed.
    analytics.AnalyticsEventCompleteGift("anything");
    EXPECT_EQ(Last().parameters, (AnalyticsParameters{{"place", std::string("gift_box")}}));

    analytics.AnalyticsEventShowInterstitial();
    EXPECT_EQ(Last().id, "complete_show_interstitial");
    EXPECT_EQ(Last().parameters, (AnalyticsParameters{{"place", std::string("int_win")}}));

    // The arguments are skill, payment type and level, and the level is sent as an integer.
    analytics.AnalyticsEventUpgrade("income", "ads", 3);
    EXPECT_EQ(Last().id, "upgrade");
    EXPECT_EQ(Last().parameters, (AnalyticsParameters{{"skill_name", std::string("income")},
                                                      {"skill_level_number", int64_t{3}},
                                                      {"skill_pay_type", std::string("ads")}}));

    analytics.AnalyticsEventCompleteSkinColorChanged("free");
    EXPECT_EQ(Last().id, "shop");
    EXPECT_EQ(Last().parameters, (AnalyticsParameters{{"skin_color_changed", std::string("free")}}));
}

TEST_F(EventsAnalyticsTest, DevelopmentBuildsEchoEveryParameterToTheLog) {
    // Remembered because the flag belongs to the application, not to this fixture, and would carry
    // over into later tests.
    const bool wasDevelopment = Engine::Application::IsDevelopmentBuild();
    Engine::LogCapture log;
    Engine::Application::SetDevelopmentBuild(true);
    EventsAnalytics::Instance()->AnalyticsEventTapToPlay();
    // Without parameters there is no key to print, so the log line holds the event id alone.
    EventsAnalytics::Instance()->LogEvent("ping", std::nullopt);
    Engine::Application::SetDevelopmentBuild(false);
    EventsAnalytics::Instance()->LogEvent("quiet", std::nullopt);
    Engine::Application::SetDevelopmentBuild(wasDevelopment);

    EXPECT_TRUE(log.Contains("LogEvent: level_start key: level_number value: 1"));
    EXPECT_TRUE(log.Contains("LogEvent: level_start key: level_count value: 1"));
    EXPECT_TRUE(log.Contains("LogEvent: ping"));
    EXPECT_FALSE(log.Contains("LogEvent: quiet"));
    EXPECT_EQ(sink.events.back().id, "quiet") << "release builds still send";
}

TEST_F(EventsAnalyticsTest, ASecondFacadeRemovesItselfAndTheFirstStaysRegistered) {
    EventsAnalytics* first = EventsAnalytics::Instance();
    Engine::GameObject::Create("Second").AddComponent<EventsAnalytics>();
    // The second facade's object is gone only once a frame has run.
    loop.Tick(1.0 / 60.0);
    EXPECT_EQ(EventsAnalytics::Instance(), first);
    EXPECT_EQ(Engine::GameObject::Find("Second"), nullptr);
}

} // namespace
} // namespace Tavrel::Analytics
