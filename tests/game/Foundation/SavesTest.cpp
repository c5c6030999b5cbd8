/*
 * Checks the catalogue of persisted values against tables that pair each accessor with its key and
 * starting value. The tests walk the tables to compare what a new catalogue stores and what its
 * wrappers report, then use single values to check notification and persistence. Each test has its
 * own World and sandbox, and reopening the sandbox separates what was flushed from what was only
 * set.
 */
#include "game/Foundation/Saves.h"

#include "engine/core/GameObject.h"
#include "engine/core/Prefs.h"
#include "engine/core/World.h"

#include "PrefsSandbox.h"
#include "ValueRecorder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace Modules::Saves {
namespace {

// The key table of the persisted values, written out here on its own so the catalogue is checked
// against it rather than against itself.
struct IntRow {
    // The accessor itself and not a wrapper, so building the table creates nothing and a test
    // decides when the catalogue first comes into being.
    PrefsInt& (*property)();
    const char* key;
    int32_t defaultValue;
};
struct FloatRow {
    PrefsFloat& (*property)();
    const char* key;
    float defaultValue;
};
struct StringRow {
    PrefsString& (*property)();
    const char* key;
};

// Keys must match to the letter, including the lower-case last letter of "CURRENT_LEVEl", and a
// key may differ from its accessor, as LevelComplete is stored under "Level". Changing a key here
// or in the catalogue would separate players from the values they have already saved.
const IntRow INT_ROWS[] = {
    {&Saves::PrivacyPolicy, "PrivacyPolicy", 0},
    {&Saves::SoundSetting, "SoundSetting", 1},
    {&Saves::VibrationSetting, "VibrationSetting", 1},
    {&Saves::SoftCurrency, "SoftCurrency", 0},
    {&Saves::HardCurrency, "HardCurrency", 0},
    {&Saves::LevelComplete, "Level", 0},
    {&Saves::ChestKeys, "ChestKeys", 0},
    {&Saves::ChestPremiumItemOpened, "ChestPremiumItemOpenedKeys", 0},
    {&Saves::CountRandomSkinColor, "COUNT_RANDOM_COLOR", 0},
    {&Saves::ATTView, "ATT_VIEW", 0},
    {&Saves::ForceRewardedAds, "FORCE_REWARDED_ADS", 0},
    {&Saves::StartHPBoss, "START_HP_BOSS", 0},
    {&Saves::LastHPBoss, "LAST_HP_BOSS", 0},
    {&Saves::LastBossDataEquip, "LAST_BOSS_DATA_EQUIPMENTS", 0},
    {&Saves::CurrentLevel, "CURRENT_LEVEl", 0},
    {&Saves::LevelCompleteSum, "LEVEL_COMPLETE_SUM", 0},
    {&Saves::LevelCountTapToPlay, "LevelCountTapToPlay", 0},
    {&Saves::DidRateUs, "DID_RATE_US", 0},
    {&Saves::PalitraDidStart, "PALITRA_DID_START", 0},
    {&Saves::LevelUpgradeHumans, "LEVEL_UPGRADE_HUMANS", 1},
    {&Saves::LevelUpgradeIncome, "LEVEL_UPGRADE_INCOME", 1},
    {&Saves::DidUpgradeThisLevel, "DID_UPGRADE_THIS_LEVEL", 0},
    {&Saves::SelectIndexRandomSkinColor, "SELECT_RANDOM_SKIN_COLOR", 0},
};
const FloatRow FLOAT_ROWS[] = {
    {&Saves::GiftProgress, "GIFT_PROGRESS", 0.0f},
    {&Saves::MouseSenceX, "MOUSE_SENCE_X", 0.5f},
    {&Saves::MoveSpeedZ, "MOVE_SPEED_Z", 12.0f},
    {&Saves::DelayVibro, "DELAY_VIBRO", 0.0f},
};
// There is no default column because every string is expected to start the same way.
const StringRow STRING_ROWS[] = {
    {&Saves::ApplicationVersion, "CurrentApplicationVersion"},
    {&Saves::SelectedStoreItem, "SelectedStoreItem"},
    {&Saves::GiftLastId, "GIFT_LAST_ID"},
    {&Saves::GiftSkinId, "GIFT_SKIN_ID"},
    {&Saves::SelectedStoreItemColor, "SelectedStoreItemColor"},
};
// The one array value has its own wrapper type, so it is checked apart from the tables.
constexpr const char* ARRAY_KEY = "LAST_BOSS_EQUIPMENTS";

class SavesTest : public ::testing::Test {
protected:
    Engine::World world;
    PrefsSandbox sandbox;
};

TEST_F(SavesTest, FirstUseOnAnEmptyStoreFlushesTheNonZeroDefaultsAndEveryString) {
    Saves::DidRateUs(); // any one member creates them all

    sandbox.Reopen(); // what is checked below reached the disk
    for (const IntRow& row : INT_ROWS) {
        SCOPED_TRACE(row.key);
        // A zero default is not written. SoundSetting starts at 1 and must have a key, while
        // SoftCurrency starts at 0 and must have none.
        EXPECT_EQ(row.defaultValue != 0, Engine::Prefs::HasKey(row.key));
        // This holds for the absent keys too, since reading one gives 0.
        EXPECT_EQ(row.defaultValue, Engine::Prefs::GetInt(row.key));
    }
    for (const FloatRow& row : FLOAT_ROWS) {
        SCOPED_TRACE(row.key);
        EXPECT_EQ(row.defaultValue != 0.0f, Engine::Prefs::HasKey(row.key));
        EXPECT_EQ(row.defaultValue, Engine::Prefs::GetFloat(row.key));
    }
    for (const StringRow& row : STRING_ROWS) {
        SCOPED_TRACE(row.key);
        EXPECT_TRUE(Engine::Prefs::HasKey(row.key));
        // The fallback would come back if the key were missing, so this tells a stored string from
        // an absent one.
        EXPECT_EQ("", Engine::Prefs::GetString(row.key, "absent"));
    }
    EXPECT_FALSE(Engine::Prefs::HasKey(ARRAY_KEY));
}

TEST_F(SavesTest, EveryPropertyIsOneWrapperOfItsKeyStartingAtItsDefault) {
    for (const IntRow& row : INT_ROWS) {
        SCOPED_TRACE(row.key);
        // Two calls must give the same object. Subscribers and the cached value live in the
        // wrapper, so a second wrapper for the key would miss changes made through the first.
        EXPECT_EQ(&row.property(), &row.property());
        EXPECT_EQ(row.key, row.property().Key());
        EXPECT_EQ(row.defaultValue, row.property().Value());
    }
    for (const FloatRow& row : FLOAT_ROWS) {
        SCOPED_TRACE(row.key);
        EXPECT_EQ(&row.property(), &row.property());
        EXPECT_EQ(row.key, row.property().Key());
        EXPECT_EQ(row.defaultValue, row.property().Value());
    }
    for (const StringRow& row : STRING_ROWS) {
        SCOPED_TRACE(row.key);
        EXPECT_EQ(&row.property(), &row.property());
        EXPECT_EQ(row.key, row.property().Key());
        EXPECT_EQ("", row.property().Value());
    }
    EXPECT_EQ(&Saves::LastBossEquipments(), &Saves::LastBossEquipments());
    EXPECT_EQ(ARRAY_KEY, Saves::LastBossEquipments().Key());
    EXPECT_TRUE(Saves::LastBossEquipments().Value().empty());
}

// Other code can reach the store by these constants, so each must stay equal to the key its
// wrapper uses.
TEST_F(SavesTest, KeyConstantsNameTheKeysOfTheirProperties) {
    EXPECT_EQ(Saves::PrivacyPolicyKey, Saves::PrivacyPolicy().Key());
    EXPECT_EQ(Saves::VibrationSettingKey, Saves::VibrationSetting().Key());
    EXPECT_EQ(Saves::SoundSettingKey, Saves::SoundSetting().Key());
    EXPECT_EQ(Saves::SoftCurrencyKey, Saves::SoftCurrency().Key());
    EXPECT_EQ(Saves::HardCurrencyKey, Saves::HardCurrency().Key());
    EXPECT_EQ(Saves::LevelCompleteKey, Saves::LevelComplete().Key());
    EXPECT_EQ(Saves::ChestKey, Saves::ChestKeys().Key());
    EXPECT_EQ(Saves::ChestPremiumItemOpenedKeys, Saves::ChestPremiumItemOpened().Key());
    EXPECT_EQ(Saves::ApplicationVersionKey, Saves::ApplicationVersion().Key());
    EXPECT_EQ(Saves::SelectedStoreItemKey, Saves::SelectedStoreItem().Key());
    EXPECT_EQ(Saves::SelectedStoreItemColorKey, Saves::SelectedStoreItemColor().Key());
}

TEST_F(SavesTest, SettingSoftCurrencyToItsCurrentValueWritesNothingAndNotifiesNobody) {
    auto& coins = Engine::GameObject::Create("CoinLabel").AddComponent<ValueRecorder<int32_t>>();
    coins.Follow(Saves::SoftCurrency());

    // On an empty store the current value is already 0, so this write changes nothing. Creating
    // the catalogue did not write the key either, which lets its absence prove the point.
    Saves::SoftCurrency().SetValue(0);
    EXPECT_FALSE(Engine::Prefs::HasKey(Saves::SoftCurrencyKey));
    EXPECT_TRUE(coins.values.empty());

    Saves::SoftCurrency().Add(120);
    Saves::SoftCurrency().SetValue(120);
    // The Add takes 0 to 120 and notifies once; the equal write after it adds no second entry.
    EXPECT_EQ(std::vector<int32_t>{120}, coins.values);

    // A destroyed subscriber is skipped (the wrappers outlive every scene).
    Engine::Object::DestroyImmediate(&coins.GetGameObject());
    // Notifying must get past the destroyed recorder, and the new total of 121 must still be
    // stored.
    Saves::SoftCurrency().Add(1);
    EXPECT_EQ(121, Engine::Prefs::GetInt(Saves::SoftCurrencyKey));
}

TEST_F(SavesTest, StoredValuesWinOverDefaultsAndSurviveReopeningTheStore) {
    // The telling case is a stored 0 against a default of 1: if zero were taken for an absent
    // value, the sound would come back on.
    Saves::SoundSetting().SetValue(0);
    Saves::SoftCurrency().SetValue(250);
    Saves::MoveSpeedZ().SetValue(7.5f);
    Saves::SelectedStoreItem().SetValue("Default");
    Saves::LastBossEquipments().SetValue({3, 0, 2});

    sandbox.Reopen();
    EXPECT_EQ(0, Saves::SoundSetting().Value());
    EXPECT_EQ(250, Saves::SoftCurrency().Value());
    EXPECT_EQ(7.5f, Saves::MoveSpeedZ().Value());
    EXPECT_EQ("Default", Saves::SelectedStoreItem().Value());
    EXPECT_EQ((std::vector<int32_t>{3, 0, 2}), Saves::LastBossEquipments().Value());
    // A value that was never set still reads as its default after the reopening.
    EXPECT_EQ(1, Saves::VibrationSetting().Value());
}

} // namespace
} // namespace Modules::Saves
