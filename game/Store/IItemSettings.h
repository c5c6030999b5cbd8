#pragma once
// IItemSettings: the store's record of one item (a skin mesh or a skin colour) as the saves see
// it. The store's item settings implement it; StoreItemPrefs reads it once, on the item's first
// sight, to seed the item's persisted state. Designer data: read, never written.
#include <cstdint>
#include <string_view>

namespace Modules::Store {

class IItemSettings {
public:
    virtual ~IItemSettings() = default;

    /// The item's unique id; also the base of its preference keys.
    virtual std::string_view Id() const = 0;
    /// The configured lock state of a new player's item.
    virtual bool IsLocked() const = 0;
    /// Rewarded videos to watch to unlock the item; 0 for items not paid for with videos.
    virtual int32_t VideoAdsCount() const = 0;

protected:
    IItemSettings() = default;
    IItemSettings(const IItemSettings&) = default;
    IItemSettings& operator=(const IItemSettings&) = default;
};

} // namespace Modules::Store
