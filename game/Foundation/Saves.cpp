/*
 * Holds the persisted values as members of one heap object and hands out references to them. The
 * accessors go through Get, which fills an empty slot on first use and returns the same object
 * afterwards. StoreItem and StoreItemColor trigger the same build but return a fresh record by
 * value. ResetForTests empties the slot, so the next call builds again.
 */
#include "game/Foundation/Saves.h"

#include <memory>

namespace Modules::Saves {
namespace {

// Members are built in declaration order: the creation order of the catalogue.
struct Catalogue {
    PrefsInt privacyPolicy{Saves::PrivacyPolicyKey};
    // The second argument counts only while the key is absent: the first run stores 1, while a
    // stored 0 is kept and stays 0.
    PrefsInt soundSetting{Saves::SoundSettingKey, 1};
    PrefsInt vibrationSetting{Saves::VibrationSettingKey, 1};
    PrefsInt softCurrency{Saves::SoftCurrencyKey};
    PrefsInt hardCurrency{Saves::HardCurrencyKey};
    // The key text is "Level", unlike the member's name; the current level index lives under a
    // separate key further down.
    PrefsInt levelComplete{Saves::LevelCompleteKey};
    PrefsInt chestKeys{Saves::ChestKey};
    PrefsInt chestPremiumItemOpened{Saves::ChestPremiumItemOpenedKeys};
    PrefsString applicationVersion{Saves::ApplicationVersionKey};
    PrefsString selectedStoreItem{Saves::SelectedStoreItemKey};
    PrefsInt countRandomSkinColor{"COUNT_RANDOM_COLOR"};
    PrefsInt attView{"ATT_VIEW"};
    PrefsString giftLastId{"GIFT_LAST_ID"};
    PrefsString giftSkinId{"GIFT_SKIN_ID"};
    PrefsFloat giftProgress{"GIFT_PROGRESS"};
    PrefsInt forceRewardedAds{"FORCE_REWARDED_ADS"};
    // With no stored value, 0.5 differs from the cache's initial 0.0, so building the catalogue
    // writes it to the store.
    PrefsFloat mouseSenceX{"MOUSE_SENCE_X", 0.5f};
    PrefsFloat moveSpeedZ{"MOVE_SPEED_Z", 12.0f};
    PrefsInt startHPBoss{"START_HP_BOSS"};
    PrefsInt lastHPBoss{"LAST_HP_BOSS"};
    // Reads its entry without writing, so an absent key stays absent until the first SetValue.
    PrefsIntArray lastBossEquipments{"LAST_BOSS_EQUIPMENTS"};
    PrefsInt lastBossDataEquip{"LAST_BOSS_DATA_EQUIPMENTS"};
    PrefsFloat delayVibro{"DELAY_VIBRO"};
    // The key ends in a lower-case l. Stored values are found by this exact text, so changing its
    // case would lose a player's saved index.
    PrefsInt currentLevel{"CURRENT_LEVEl"};
    PrefsInt levelCompleteSum{"LEVEL_COMPLETE_SUM"};
    PrefsInt levelCountTapToPlay{"LevelCountTapToPlay"};
    PrefsInt didRateUs{"DID_RATE_US"};
    PrefsInt palitraDidStart{"PALITRA_DID_START"};
    PrefsInt levelUpgradeHumans{"LEVEL_UPGRADE_HUMANS", 1};
    PrefsInt levelUpgradeIncome{"LEVEL_UPGRADE_INCOME", 1};
    PrefsInt didUpgradeThisLevel{"DID_UPGRADE_THIS_LEVEL"};
    PrefsInt selectIndexRandomSkinColor{"SELECT_RANDOM_SKIN_COLOR"};
    PrefsString selectedStoreItemColor{Saves::SelectedStoreItemColorKey};
};

// A function-local static, so the empty slot exists from the first call, whatever the order in
// which other static objects are initialised.
std::unique_ptr<Catalogue>& Slot() {
    static std::unique_ptr<Catalogue> catalogue;
    return catalogue;
}

// The slot is filled only after every wrapper has been constructed, so code run by those
// constructors must not call Get: it would find the slot still empty and start a second build.
Catalogue& Get() {
    std::unique_ptr<Catalogue>& catalogue = Slot();
    if (!catalogue) {
        catalogue = std::make_unique<Catalogue>();
    }
    return *catalogue;
}

} // namespace

// The reference points into the heap object, which is never moved, so it holds until
// ResetForTests.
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
    // Called for its side effect: the catalogue's initial writes come before any that the record
    // makes.
    Get();
    return StoreItemPrefs(settings);
}

StoreItemPrefs Saves::StoreItemColor(const Store::IItemSettings& settings) {
    Get();
    return StoreItemPrefs(settings);
}

void Saves::ResetForTests() {
    // Destroys the wrappers and their OnChanged subscriptions but leaves the preference store
    // untouched.
    Slot().reset();
}

} // namespace Modules::Saves
