/*
 * Builds one shared set of preference wrappers on first use and hands out references to its
 * members. The accessors go through Get, which fills the slot owned by Slot when it is empty, so
 * whichever is called first creates the whole set and triggers its initial writes. Store items are
 * different: they are returned by value as fresh records, after the set has been built. The
 * preference store has to be open before the first call, because construction reads from it.
 */
#include "game/Foundation/Saves.h"

#include <cstdint>
#include <limits>
#include <memory>

namespace Modules::Saves {
namespace {

constexpr int32_t INT_MAX32 = std::numeric_limits<int32_t>::max();
// The ranges a stored value must lie in to be used; outside, the wrapper falls back to its default
// in memory (see PrefsInt). Flags are 0 or 1; counts and indices are never negative; the levels won
// stop one short of the maximum so that the level shown (one more) never overflows.
constexpr PrefsInt::Range FLAG{0, 1};
constexpr PrefsInt::Range COUNT{0, INT_MAX32};
// At the upper end, 2147483646 + 1 gives 2147483647, which still fits in 32 bits.
constexpr PrefsInt::Range LEVELS_WON{0, INT_MAX32 - 1};
constexpr PrefsInt::Range UPGRADE{1, Saves::MAX_UPGRADE_LEVEL};
constexpr PrefsFloat::Range PERCENT{0.0f, 100.0f};
constexpr PrefsFloat::Range SENSITIVITY{0.0f, 100.0f};
constexpr PrefsFloat::Range SPEED{0.0f, 1000.0f};
constexpr PrefsFloat::Range SECONDS{0.0f, 60.0f};

// Members are built in declaration order: the creation order of the catalogue.
struct Catalogue {
    // Each numeric entry gives key, default and range. The wrapper does not check the default
    // against the range, so keep it inside by hand: a default outside it would be stored on first
    // run and rejected on the next load.
    PrefsInt privacyPolicy{Saves::PrivacyPolicyKey, 0, FLAG};
    // With no key, 1 is written at once. A stored 0 equals the wrapper's initial cache, so loading
    // it writes nothing and the switch stays off.
    PrefsInt soundSetting{Saves::SoundSettingKey, 1, FLAG};
    PrefsInt vibrationSetting{Saves::VibrationSettingKey, 1, FLAG};
    PrefsInt softCurrency{Saves::SoftCurrencyKey, 0, COUNT};
    PrefsInt hardCurrency{Saves::HardCurrencyKey, 0, COUNT};
    PrefsInt levelComplete{Saves::LevelCompleteKey, 0, COUNT};
    PrefsInt chestKeys{Saves::ChestKey, 0, COUNT};
    PrefsInt chestPremiumItemOpened{Saves::ChestPremiumItemOpenedKeys, 0, COUNT};
    PrefsString applicationVersion{Saves::ApplicationVersionKey};
    PrefsString selectedStoreItem{Saves::SelectedStoreItemKey};
    PrefsInt countRandomSkinColor{"COUNT_RANDOM_COLOR", 0, COUNT};
    PrefsInt attView{"ATT_VIEW", 0, FLAG};
    PrefsString giftLastId{"GIFT_LAST_ID"};
    PrefsString giftSkinId{"GIFT_SKIN_ID"};
    PrefsFloat giftProgress{"GIFT_PROGRESS", 0.0f, PERCENT};
    PrefsInt forceRewardedAds{"FORCE_REWARDED_ADS", 0, FLAG};
    PrefsFloat mouseSenceX{"MOUSE_SENCE_X", 0.5f, SENSITIVITY};
    // A stored 1500 is outside 0..1000, so the cache becomes 12.0 while the store keeps 1500.
    // Calling SetValue(12.0) then changes nothing, as it matches the cache; a different value
    // replaces the stored one.
    PrefsFloat moveSpeedZ{"MOVE_SPEED_Z", 12.0f, SPEED};
    PrefsInt startHPBoss{"START_HP_BOSS", 0, COUNT};
    PrefsInt lastHPBoss{"LAST_HP_BOSS", 0, COUNT};
    PrefsIntArray lastBossEquipments{"LAST_BOSS_EQUIPMENTS"};
    PrefsInt lastBossDataEquip{"LAST_BOSS_DATA_EQUIPMENTS", 0, COUNT};
    PrefsFloat delayVibro{"DELAY_VIBRO", 0.0f, SECONDS};
    // The key ends in a lowercase l. Correcting the spelling would leave values saved under it
    // unread, and the index would start from 0.
    PrefsInt currentLevel{"CURRENT_LEVEl", 0, COUNT};
    PrefsInt levelCompleteSum{"LEVEL_COMPLETE_SUM", 0, LEVELS_WON};
    PrefsInt levelCountTapToPlay{"LevelCountTapToPlay", 0, COUNT};
    PrefsInt didRateUs{"DID_RATE_US", 0, FLAG};
    PrefsInt palitraDidStart{"PALITRA_DID_START", 0, FLAG};
    PrefsInt levelUpgradeHumans{"LEVEL_UPGRADE_HUMANS", 1, UPGRADE};
    PrefsInt levelUpgradeIncome{"LEVEL_UPGRADE_INCOME", 1, UPGRADE};
    PrefsInt didUpgradeThisLevel{"DID_UPGRADE_THIS_LEVEL", 0, FLAG};
    PrefsInt selectIndexRandomSkinColor{"SELECT_RANDOM_SKIN_COLOR", 0, COUNT};
    PrefsString selectedStoreItemColor{Saves::SelectedStoreItemColorKey};
};

// The function-local static is created on the first call, so it does not depend on the
// initialization order of other globals. Returning the pointer by reference lets Get fill it and
// ResetForTests empty it.
std::unique_ptr<Catalogue>& Slot() {
    static std::unique_ptr<Catalogue> catalogue;
    return catalogue;
}

Catalogue& Get() {
    std::unique_ptr<Catalogue>& catalogue = Slot();
    if (!catalogue) {
        catalogue = std::make_unique<Catalogue>();
    }
    return *catalogue;
}

} // namespace

PrefsInt& Saves::PrivacyPolicy() {
    return Get().privacyPolicy;
}
PrefsInt& Saves::SoundSetting() {
    return Get().soundSetting;
}
PrefsInt& Saves::VibrationSetting() {
    return Get().vibrationSetting;
}
PrefsInt& Saves::SoftCurrency() {
    return Get().softCurrency;
}
PrefsInt& Saves::HardCurrency() {
    return Get().hardCurrency;
}
PrefsInt& Saves::LevelComplete() {
    return Get().levelComplete;
}
PrefsInt& Saves::ChestKeys() {
    return Get().chestKeys;
}
PrefsInt& Saves::ChestPremiumItemOpened() {
    return Get().chestPremiumItemOpened;
}
PrefsString& Saves::ApplicationVersion() {
    return Get().applicationVersion;
}
PrefsString& Saves::SelectedStoreItem() {
    return Get().selectedStoreItem;
}
PrefsInt& Saves::CountRandomSkinColor() {
    return Get().countRandomSkinColor;
}
PrefsInt& Saves::ATTView() {
    return Get().attView;
}
PrefsString& Saves::GiftLastId() {
    return Get().giftLastId;
}
PrefsString& Saves::GiftSkinId() {
    return Get().giftSkinId;
}
PrefsFloat& Saves::GiftProgress() {
    return Get().giftProgress;
}
PrefsInt& Saves::ForceRewardedAds() {
    return Get().forceRewardedAds;
}
PrefsFloat& Saves::MouseSenceX() {
    return Get().mouseSenceX;
}
PrefsFloat& Saves::MoveSpeedZ() {
    return Get().moveSpeedZ;
}
PrefsInt& Saves::StartHPBoss() {
    return Get().startHPBoss;
}
PrefsInt& Saves::LastHPBoss() {
    return Get().lastHPBoss;
}
PrefsIntArray& Saves::LastBossEquipments() {
    return Get().lastBossEquipments;
}
PrefsInt& Saves::LastBossDataEquip() {
    return Get().lastBossDataEquip;
}
PrefsFloat& Saves::DelayVibro() {
    return Get().delayVibro;
}
PrefsInt& Saves::CurrentLevel() {
    return Get().currentLevel;
}
PrefsInt& Saves::LevelCompleteSum() {
    return Get().levelCompleteSum;
}
PrefsInt& Saves::LevelCountTapToPlay() {
    return Get().levelCountTapToPlay;
}
PrefsInt& Saves::DidRateUs() {
    return Get().didRateUs;
}
PrefsInt& Saves::PalitraDidStart() {
    return Get().palitraDidStart;
}
PrefsInt& Saves::LevelUpgradeHumans() {
    return Get().levelUpgradeHumans;
}
PrefsInt& Saves::LevelUpgradeIncome() {
    return Get().levelUpgradeIncome;
}
PrefsInt& Saves::DidUpgradeThisLevel() {
    return Get().didUpgradeThisLevel;
}
PrefsInt& Saves::SelectIndexRandomSkinColor() {
    return Get().selectIndexRandomSkinColor;
}
PrefsString& Saves::SelectedStoreItemColor() {
    return Get().selectedStoreItemColor;
}

StoreItemPrefs Saves::StoreItem(const Store::IItemSettings& settings) {
    // Called only for its side effect: the catalogue's initial writes come before any keys the
    // item record seeds, even when this is the first use of Saves.
    Get();
    return StoreItemPrefs(settings);
}

StoreItemPrefs Saves::StoreItemColor(const Store::IItemSettings& settings) {
    Get();
    // The record is keyed by the item's Id alone, with nothing marking it as a colour, so a mesh
    // and a colour with the same Id would share one lock state and video count.
    return StoreItemPrefs(settings);
}

void Saves::ResetForTests() {
    // Destroys the wrappers together with their subscriptions but erases nothing from the
    // preference store. With an empty slot this does nothing.
    Slot().reset();
}

} // namespace Modules::Saves
