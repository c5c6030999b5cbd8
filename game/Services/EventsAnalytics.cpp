/*
 * Turns game moments into named analytics events with parameters. The event methods read the saved
 * progress where they need it, build the parameter set and end in LogEvent, which passes it to the
 * current sink and then, in development builds, to the log. Win, loss and boss results share
 * LevelFinish and differ only in the result text and in how the level number is derived. Nothing
 * here writes to the saves, so the numbers depend on when the caller updates them.
 */
#include "game/Services/EventsAnalytics.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/Foundation/Saves.h"

namespace Tavrel::Analytics {
namespace {

using Modules::Saves::Saves;
using Services::AnalyticsParameters;

constexpr std::string_view PLACE = "place";

// Widened to 64 bits before the addition, so the sum is not computed in a narrower type. A stored
// count of 7 gives 8.
int64_t TapCountAfterThisTap() {
    return int64_t{Saves::LevelCountTapToPlay().Value()} + 1;
}

} // namespace

Engine::Ref<EventsAnalytics> EventsAnalytics::_instance;

EventsAnalytics* EventsAnalytics::Instance() {
    return _instance.Get();
}

void EventsAnalytics::Awake() {
    // The duplicate leaves before registering, so the first instance stays in place. It must
    // return at once, because its object has just been destroyed.
    if (_instance) {
        DestroyImmediate(&GetGameObject());
        return;
    }
    _instance = Engine::Ref<EventsAnalytics>(this);
    DontDestroyOnLoad(&GetGameObject());
}

// The saved sum counts levels already won, so the level about to start is one higher: with 4 won,
// level 5 is sent.
void EventsAnalytics::AnalyticsEventTapToPlay() {
    LogEvent(LEVEL_START, AnalyticsParameters{
                              {std::string(LEVEL_NUMBER), int64_t{Saves::LevelCompleteSum().Value()} + 1},
                              {std::string(LEVEL_COUNT_TAP_TO_PLAY), TapCountAfterThisTap()},
                          });
}

// Call this after the win has been saved: level 5 has then raised the sum from 4 to 5, and 5
// matches the number sent at its start.
void EventsAnalytics::AnalyticsEventWinUsualy() {
    LevelFinish(Saves::LevelCompleteSum().Value(), WIN);
}

void EventsAnalytics::AnalyticsEventWinFull() {
    LevelFinish(Saves::LevelCompleteSum().Value(), WIN_BOSS);
}

// A lost boss fight is reported with one added, as for a level that has not entered the sum: with
// 4 won it sends 5.
void EventsAnalytics::AnalyticsEventWinWothoutBoss() {
    LevelFinish(int64_t{Saves::LevelCompleteSum().Value()} + 1, BOSS_NOT_DEFEATED);
}

void EventsAnalytics::AnalyticsEventLose() {
    LevelFinish(int64_t{Saves::LevelCompleteSum().Value()} + 1, LOSE);
}

// The result is copied into a string, so the parameters do not depend on the caller's view staying
// alive.
void EventsAnalytics::LevelFinish(int64_t levelNumber, std::string_view result) {
    LogEvent(LEVEL_FINISH, AnalyticsParameters{
                               {std::string(LEVEL_NUMBER), levelNumber},
                               {std::string(LEVEL_COUNT_TAP_TO_PLAY), TapCountAfterThisTap()},
                               {std::string(RESULT), std::string(result)},
                           });
}

void EventsAnalytics::AnalyticsEventUpgrade(std::string_view skillName, std::string_view typePayUpgrade,
                                            int progressLevelUpgrade) {
    LogEvent(UPGRADE, AnalyticsParameters{
                          {std::string(SKILL_NAME), std::string(skillName)},
                          {std::string(SKILL_UP_LEVEL_NUMBER), int64_t{progressLevelUpgrade}},
                          {std::string(SKILL_PAY_TYPE), std::string(typePayUpgrade)},
                      });
}

void EventsAnalytics::AnalyticsEventShowInterstitial() {
    LogEvent("complete_show_interstitial", AnalyticsParameters{{std::string(PLACE), std::string("int_win")}});
}

void EventsAnalytics::AnalyticsEventShowRewarded(std::string_view placeShow) {
    LogEvent("complete_show_rewarded", AnalyticsParameters{{std::string(PLACE), std::string(placeShow)}});
}

void EventsAnalytics::AnalyticsEventShowRewarded(std::string_view,
                                                 const std::pair<std::string, std::string>& additionalData) {
    LogEvent("complete_show_rewarded", AnalyticsParameters{{std::string(PLACE), additionalData.first}});
}

void EventsAnalytics::AnalyticsEventCompleteGift(std::string_view) {
    AnalyticsEventShowRewarded(GIFT_BOX);
}

void EventsAnalytics::AnalyticsEventCompleteSkinColor(std::string_view) {
    AnalyticsEventShowRewarded(SKIN_COLOR_CHANGED);
}

// Here the constant is the parameter's key, whereas the rewarded event above sends it as the value
// of the place.
void EventsAnalytics::AnalyticsEventCompleteSkinColorChanged(std::string_view type) {
    LogEvent("shop", AnalyticsParameters{{std::string(SKIN_COLOR_CHANGED), std::string(type)}});
}

void EventsAnalytics::LogEvent(std::string_view id, const std::optional<AnalyticsParameters>& data) {
    // A shared empty set lets the reference below bind in both cases without copying the caller's
    // parameters.
    static const AnalyticsParameters none;
    const AnalyticsParameters& parameters = data ? *data : none;
    // The sink comes before the build check, so release builds send events too.
    if (Services::AnalyticsSink* sink = Services::AnalyticsSink::Current()) {
        sink->LogEvent(id, parameters);
        sink->SendBuffer();
    }
    if (!Engine::Application::IsDevelopmentBuild()) {
        return;
    }
    // The loop below writes nothing for an empty set, so the event's name is logged here.
    if (parameters.empty()) {
        Engine::Log::Info("LogEvent: {}", id);
    }
    for (const auto& [key, value] : parameters) {
        Engine::Log::Info("LogEvent: {} key: {} value: {}", id, key, Services::ToString(value));
    }
}

} // namespace Tavrel::Analytics
