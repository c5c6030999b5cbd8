#pragma once
// EventsAnalytics: the game's analytics facade. Each operation builds the event's parameters,
// hands the event to the current analytics sink (services/analytics) and asks it to send its
// buffer at once; development builds also echo every event to the log. Without a sink the
// events are only echoed. Callers skip every call when there is no Instance.
//
// A singleton of the main scene: the first one to wake registers itself and keeps its object
// across scene loads; a later one destroys its own object at once. Main thread only.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "services/analytics/AnalyticsSink.h"

#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace Tavrel::Analytics {

class EventsAnalytics final : public Engine::Component {
public:
    static constexpr std::string_view LEVEL_START = "level_start";
    static constexpr std::string_view LEVEL_FINISH = "level_finish";
    static constexpr std::string_view LEVEL_NUMBER = "level_number";
    static constexpr std::string_view LEVEL_COUNT_TAP_TO_PLAY = "level_count";
    static constexpr std::string_view RESULT = "result";
    static constexpr std::string_view WIN = "win";
    static constexpr std::string_view WIN_BOSS = "boss_win";
    static constexpr std::string_view LOSE = "lose";
    static constexpr std::string_view BOSS_NOT_DEFEATED = "boss_not_defeated";
    static constexpr std::string_view GIFT_BOX_COMPLETE = "gift_box";
    static constexpr std::string_view UPGRADE = "upgrade";
    static constexpr std::string_view SKILL_NAME = "skill_name";
    static constexpr std::string_view SKILL_UP_LEVEL_NUMBER = "skill_level_number";
    static constexpr std::string_view SKILL_PAY_TYPE = "skill_pay_type";
    static constexpr std::string_view TYPE_UPGRADE_PERSON = "person";
    static constexpr std::string_view TYPE_UPGRADE_INCOME = "income";
    static constexpr std::string_view COINS = "coins";
    static constexpr std::string_view ADS = "ads";
    static constexpr std::string_view FREE = "free";
    static constexpr std::string_view PRIZE_BOX_2 = "prize_box2";
    static constexpr std::string_view PRIZE_CASE_2 = "prize_case2";
    static constexpr std::string_view PRIZE_BOX_3 = "prize_box3";
    static constexpr std::string_view PRIZE_CASE_3 = "prize_case3";
    static constexpr std::string_view GIFT_BOX = "gift_box";
    static constexpr std::string_view SKIN_COLOR_CHANGED = "skin_color_changed";

    /// The registered facade, or nullptr when there is none.
    static EventsAnalytics* Instance();

    /// "level_start": the level about to be played and the tap count it is about to store.
    void AnalyticsEventTapToPlay();
    /// "level_finish" with "win" (a stair finish); the won count already counts this level.
    void AnalyticsEventWinUsualy();
    /// "level_finish" with "boss_win" (a boss killed, or a level skipped).
    void AnalyticsEventWinFull();
    /// "level_finish" with "boss_not_defeated" (a boss fight lost).
    void AnalyticsEventWinWothoutBoss();
    /// "level_finish" with "lose".
    void AnalyticsEventLose();
    /// "upgrade": `skillName` "income" or "person", `typePayUpgrade` "coins" or "ads".
    void AnalyticsEventUpgrade(std::string_view skillName, std::string_view typePayUpgrade,
                               int progressLevelUpgrade);
    /// "complete_show_interstitial" at "int_win".
    void AnalyticsEventShowInterstitial();
    /// "complete_show_rewarded" at `placeShow`.
    void AnalyticsEventShowRewarded(std::string_view placeShow);
    /// "complete_show_rewarded" at the key of `additionalData` (`placeShow` and the pair's value
    /// are not sent).
    void AnalyticsEventShowRewarded(std::string_view placeShow,
                                    const std::pair<std::string, std::string>& additionalData);
    /// "complete_show_rewarded" at "gift_box".
    void AnalyticsEventCompleteGift(std::string_view placeShow);
    /// "complete_show_rewarded" at "skin_color_changed".
    void AnalyticsEventCompleteSkinColor(std::string_view placeShow);
    /// "shop" with "skin_color_changed" = `type` ("free" or "ads").
    void AnalyticsEventCompleteSkinColorChanged(std::string_view type);

    /// Sends `id` with `data` (none: without parameters) to the sink and asks it to send; in
    /// development builds writes one log line per parameter ("LogEvent: <id> key: <k> value: <v>"),
    /// or "LogEvent: <id>" without parameters.
    void LogEvent(std::string_view id, const std::optional<Services::AnalyticsParameters>& data);

    /// Registers the first facade; a later one destroys its own object immediately.
    void Awake() override;

    static void Reflect(Engine::TypeBuilder<EventsAnalytics>&) {}

private:
    void LevelFinish(int64_t levelNumber, std::string_view result);

    static Engine::Ref<EventsAnalytics> _instance;
};

} // namespace Tavrel::Analytics
