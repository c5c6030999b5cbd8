/*
 * Checks the per-item record of a store item, which is kept under keys built from the item's id.
 * The first record made for an item seeds and flushes its state, and later records read what is
 * stored. The setters write without flushing, so reopening the sandbox drops their changes unless
 * another flush came first.
 */
#include "game/Foundation/StoreItemPrefs.h"

#include "engine/core/Prefs.h"
#include "game/Foundation/Saves.h"
#include "game/Store/IItemSettings.h"

#include "PrefsSandbox.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace Modules::Saves {
namespace {

// Item settings with fixed answers. Id() returns a view into the item's own string, so the view
// must not outlive the item.
class FakeItem final : public Store::IItemSettings {
public:
    FakeItem(std::string id, bool locked, int32_t videos)
        : _id(std::move(id)), _locked(locked), _videos(videos) {}
    std::string_view Id() const override { return _id; }
    bool IsLocked() const override { return _locked; }
    int32_t VideoAdsCount() const override { return _videos; }

private:
    std::string _id;
    bool _locked;
    int32_t _videos;
};

TEST(StoreItemPrefsTest, FirstSightSeedsTheItemAndFlushes) {
    const PrefsSandbox sandbox;
    const struct {
        FakeItem item;
        int32_t storedLock;
    } cases[] = {
        {{"Free", false, 0}, 0},
        {{"Coins", true, 0}, 1},
        {{"Video", false, 2}, 1}, // paid for with videos: starts locked whatever its settings say
        {{"LockedVideo", true, 3}, 1},
    };
    for (const auto& c : cases) {
        (void)Saves::StoreItem(c.item);
    }
    sandbox.Reopen();
    for (const auto& c : cases) {
        // An owned string, so that suffixes can be appended. The item "Coins" uses the keys
        // "Coins", "CoinsLocked" and "CoinsVideoAdsCount".
        const std::string id(c.item.Id());
        SCOPED_TRACE(id);
        EXPECT_EQ(1, Engine::Prefs::GetInt(id));
        // The fallback of -1 tells a stored 0 from a missing key.
        EXPECT_EQ(c.storedLock, Engine::Prefs::GetInt(id + "Locked", -1));
        EXPECT_EQ(0, Engine::Prefs::GetInt(id + "VideoAdsCount", -1));
        const StoreItemPrefs prefs(c.item);
        EXPECT_EQ(c.storedLock == 1, prefs.IsLocked());
        EXPECT_EQ(0, prefs.GetVideoCount());
    }
}

TEST(StoreItemPrefsTest, AKnownItemKeepsItsStateAndSettersDoNotFlush) {
    const PrefsSandbox sandbox;
    const FakeItem item("Ninja", true, 3);
    StoreItemPrefs first = Saves::StoreItemColor(item);
    first.SetIsLocked(false);
    first.SetVideoCount(2);

    const StoreItemPrefs second(item); // changes nothing in the store
    // The item's settings say locked, but the stored state wins once the item is known.
    EXPECT_FALSE(second.IsLocked());
    EXPECT_EQ(2, second.GetVideoCount());

    sandbox.Reopen(); // the setters' writes were never flushed
    // Back to the seeded lock, which was flushed when the item was first seen.
    EXPECT_TRUE(StoreItemPrefs(item).IsLocked());
    StoreItemPrefs(item).SetIsLocked(false);
    Saves::SoftCurrency().Add(5); // the next flush of a persisted value takes them along
    sandbox.Reopen();
    EXPECT_FALSE(StoreItemPrefs(item).IsLocked());
}

TEST(StoreItemPrefsTest, LockedMeansExactlyOne) {
    const PrefsSandbox sandbox;
    const FakeItem item("Odd", false, 0);
    const StoreItemPrefs prefs(item);
    // Stored behind the record's back. The record still sees it, so IsLocked reads the store at
    // each call.
    Engine::Prefs::SetInt("OddLocked", 2);
    EXPECT_FALSE(prefs.IsLocked());
}

TEST(StoreItemPrefsTest, BuildingARecordThroughSavesCreatesTheCatalogue) {
    const PrefsSandbox sandbox;
    (void)Saves::StoreItem(FakeItem("Any", false, 0));
    // SoundSetting has a default of 1, which is written when the catalogue is created, so finding
    // it shows that the catalogue now exists.
    EXPECT_EQ(1, Engine::Prefs::GetInt("SoundSetting"));
}

} // namespace
} // namespace Modules::Saves
