#pragma once
// Saves: the catalogue of every persisted value of the game, one wrapper per preference key.
//
// Every property returns the same wrapper on every call, so components may keep a reference and
// subscribe to its OnChanged (and must unsubscribe when disabled: the wrappers outlive every
// scene). All wrappers are created together, in the order below, on the first call of any member
// function (the key constants are compile-time and create nothing); creating them writes and
// flushes every value whose initial value is not zero and every string value (see PrefsInt,
// PrefsString). Every number has a range (flags 0..1, counts and indices from 0, the levels won
// below the 32-bit maximum, upgrade levels 1..MAX_UPGRADE_LEVEL, the gift bar 0..100 %); a stored
// number outside it is used as its default for the run and left as stored. Main thread only.
#include "game/Foundation/PrefsFloat.h"
#include "game/Foundation/PrefsInt.h"
#include "game/Foundation/PrefsIntArray.h"
#include "game/Foundation/PrefsString.h"
#include "game/Foundation/StoreItemPrefs.h"
#include "game/Store/IItemSettings.h"

#include <string_view>

namespace Modules::Saves {

class Saves {
public:
    static constexpr std::string_view PrivacyPolicyKey = "PrivacyPolicy";
    static constexpr std::string_view SoundSettingKey = "SoundSetting";
    static constexpr std::string_view VibrationSettingKey = "VibrationSetting";
    static constexpr std::string_view SoftCurrencyKey = "SoftCurrency";
    static constexpr std::string_view HardCurrencyKey = "HardCurrency";
    static constexpr std::string_view LevelCompleteKey = "Level";
    static constexpr std::string_view ChestKey = "ChestKeys";
    static constexpr std::string_view ChestPremiumItemOpenedKeys = "ChestPremiumItemOpenedKeys";
    static constexpr std::string_view ApplicationVersionKey = "CurrentApplicationVersion";
    static constexpr std::string_view SelectedStoreItemKey = "SelectedStoreItem";
    static constexpr std::string_view SelectedStoreItemColorKey = "SelectedStoreItemColor";

    /// Highest upgrade level read from a save (start units, income); a stored level outside
    /// 1..MAX_UPGRADE_LEVEL is read as 1. Far above what coins buy; the crowd's own cap
    /// (HumanCreator::MAX_MEMBERS) bounds the starting members either way.
    static constexpr int32_t MAX_UPGRADE_LEVEL = 100000;

    /// "PrivacyPolicy", default 0. 1 once the player accepted the privacy policy.
    static PrefsInt& PrivacyPolicy();
    /// "SoundSetting", default 1. Sound switch.
    static PrefsInt& SoundSetting();
    /// "VibrationSetting", default 1. Vibration on (1) or off (0).
    static PrefsInt& VibrationSetting();
    /// "SoftCurrency", default 0. The player's coins.
    static PrefsInt& SoftCurrency();
    /// "HardCurrency", default 0.
    static PrefsInt& HardCurrency();
    /// "Level", default 0.
    static PrefsInt& LevelComplete();
    /// "ChestKeys", default 0.
    static PrefsInt& ChestKeys();
    /// "ChestPremiumItemOpenedKeys", default 0.
    static PrefsInt& ChestPremiumItemOpened();
    /// "CurrentApplicationVersion", default "".
    static PrefsString& ApplicationVersion();
    /// "SelectedStoreItem", default "". Id of the selected skin mesh; set to "Default" at start when empty.
    static PrefsString& SelectedStoreItem();
    /// "COUNT_RANDOM_COLOR", default 0. Free spins of the random skin-colour wheel so far.
    static PrefsInt& CountRandomSkinColor();
    /// "ATT_VIEW", default 0. 1 once the tracking-consent prompt was handled.
    static PrefsInt& ATTView();
    /// "GIFT_LAST_ID", default "". Last gift item.
    static PrefsString& GiftLastId();
    /// "GIFT_SKIN_ID", default "". Skin currently offered as gift.
    static PrefsString& GiftSkinId();
    /// "GIFT_PROGRESS", default 0. Gift bar fill, in percent.
    static PrefsFloat& GiftProgress();
    /// "FORCE_REWARDED_ADS", default 0. Developer flag: 1 grants rewards without videos and skips
    /// interstitials.
    static PrefsInt& ForceRewardedAds();
    /// "MOUSE_SENCE_X", default 0.5. Steering sensitivity.
    static PrefsFloat& MouseSenceX();
    /// "MOVE_SPEED_Z", default 12.0. Forward speed of the player's crowd, reset on every level load.
    static PrefsFloat& MoveSpeedZ();
    /// "START_HP_BOSS", default 0. Boss health at the start of the current boss.
    static PrefsInt& StartHPBoss();
    /// "LAST_HP_BOSS", default 0. Boss health left after the last fight.
    static PrefsInt& LastHPBoss();
    /// "LAST_BOSS_EQUIPMENTS", default empty.
    static PrefsIntArray& LastBossEquipments();
    /// "LAST_BOSS_DATA_EQUIPMENTS", default 0. Index of the boss's equipment set, reused on a retry.
    static PrefsInt& LastBossDataEquip();
    /// "DELAY_VIBRO", default 0. Developer console only.
    static PrefsFloat& DelayVibro();
    /// "CURRENT_LEVEl", default 0. Index of the level template to load.
    static PrefsInt& CurrentLevel();
    /// "LEVEL_COMPLETE_SUM", default 0. Levels won so far (the level number shown is this plus 1).
    static PrefsInt& LevelCompleteSum();
    /// "LevelCountTapToPlay", default 0. Number of level starts.
    static PrefsInt& LevelCountTapToPlay();
    /// "DID_RATE_US", default 0. Rating prompt already shown.
    static PrefsInt& DidRateUs();
    /// "PALITRA_DID_START", default 0. 1 once a random palette was chosen.
    static PrefsInt& PalitraDidStart();
    /// "LEVEL_UPGRADE_HUMANS", default 1. Start-units upgrade level.
    static PrefsInt& LevelUpgradeHumans();
    /// "LEVEL_UPGRADE_INCOME", default 1. Income upgrade level.
    static PrefsInt& LevelUpgradeIncome();
    /// "DID_UPGRADE_THIS_LEVEL", default 0. An upgrade was taken for a video on this level.
    static PrefsInt& DidUpgradeThisLevel();
    /// "SELECT_RANDOM_SKIN_COLOR", default 0. Index of the colour the random-colour wheel stands on.
    static PrefsInt& SelectIndexRandomSkinColor();
    /// "SelectedStoreItemColor", default "". Id of the selected skin colour; set to "DefaultColor" at start
    /// when empty.
    static PrefsString& SelectedStoreItemColor();

    /// A new record of a skin mesh item (seeds its keys on first sight).
    static StoreItemPrefs StoreItem(const Store::IItemSettings& settings);
    /// A new record of a skin colour item; the same as StoreItem.
    static StoreItemPrefs StoreItemColor(const Store::IItemSettings& settings);

    /// Tests only: drops the catalogue, so the next use builds it again from the current store
    /// (call it after reopening Prefs). References to the old wrappers dangle from then on.
    static void ResetForTests();
};

} // namespace Modules::Saves
