#pragma once
// PrefsInt: one persisted 32-bit integer of the preference store, cached in memory.
//
// Reads come from the cache. A write that changes the value stores it, flushes the whole store
// to disk at once and then notifies OnChanged; a write of the current value does nothing at all.
// Construction runs the same rule against 0, so a value whose initial value is not 0 (a stored
// one or `valueIfNone`) is written and flushed when the object is made. Values change a few
// times per level, never per frame (each change flushes). Main thread only.
//
// A stored value outside the wrapper's range (or one the store cannot read as an int) is not
// used: one warning names the key and the cache takes `valueIfNone`, in memory only. The stored
// value is not written over by that fallback; only a later real change replaces it.
#include "engine/core/Callback.h"

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

namespace Modules::Saves {

/// The values a stored number may take to be used (both ends included).
struct IntRange {
    int32_t min = std::numeric_limits<int32_t>::min();
    int32_t max = std::numeric_limits<int32_t>::max();
    bool Contains(int32_t value) const { return value >= min && value <= max; }
};

class PrefsInt {
public:
    using Range = IntRange;

    /// Starts from the stored value, or 0 when the key is absent.
    explicit PrefsInt(std::string_view key);
    /// Starts from the stored value when it lies in `range`, else `valueIfNone`.
    PrefsInt(std::string_view key, int32_t valueIfNone, Range range = {});
    PrefsInt(const PrefsInt&) = delete;
    PrefsInt& operator=(const PrefsInt&) = delete;

    const std::string& Key() const { return _key; }
    int32_t Value() const { return _valueCached; }
    const Range& ValueRange() const { return _range; }
    /// Write-through: nothing when equal, else store, flush, notify.
    void SetValue(int32_t value);
    /// SetValue(Value() + delta), saturating at the ends of the range instead of wrapping (a
    /// coin sum stops at the 32-bit maximum).
    void Add(int32_t delta);

    /// Called with the new value after every effective change, in subscription order.
    /// Subscribers unsubscribe when disabled: the value outlives every scene.
    Engine::Callback<int32_t> OnChanged;

private:
    std::string _key;
    Range _range;
    int32_t _valueCached = 0;
};

} // namespace Modules::Saves
