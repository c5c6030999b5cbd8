#pragma once
// StoreItemPrefs: the persisted state of one store item (a skin mesh or a skin colour): whether it
// is locked and how many rewarded videos were watched for it.
//
// Keys: the item's Id (1 once the item was first seen), Id + "Locked" (1 locked, 0 unlocked) and
// Id + "VideoAdsCount". Nothing is cached: every access goes to the store. On an item's first
// sight the constructor seeds its keys from the item settings and flushes; the setters do not
// flush (their writes reach disk with the next flush of any persisted value). Cheap to build;
// Saves::StoreItem / StoreItemColor make one per request. Main thread only.
#include "game/Store/IItemSettings.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace Modules::Saves {

class StoreItemPrefs {
public:
    static constexpr std::string_view LockedKey = "Locked";
    static constexpr std::string_view VideoCountKey = "VideoAdsCount";

    /// Seeds the item's keys when the store does not know its Id yet (see the source); else
    /// changes nothing.
    explicit StoreItemPrefs(const Store::IItemSettings& settings);

    /// The item's Id.
    const std::string& Key() const { return _key; }

    /// True exactly when the stored Id + "Locked" is 1.
    bool IsLocked() const;
    /// Stores 1 or 0 under Id + "Locked"; no flush.
    void SetIsLocked(bool locked);
    /// The stored Id + "VideoAdsCount" (0 when absent).
    int32_t GetVideoCount() const;
    /// Stores the count under Id + "VideoAdsCount"; no flush.
    void SetVideoCount(int32_t count);

private:
    std::string LockedStoreKey() const;
    std::string VideoCountStoreKey() const;

    std::string _key;
};

} // namespace Modules::Saves
