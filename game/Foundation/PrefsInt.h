#pragma once
// PrefsInt: one persisted 32-bit integer of the preference store, cached in memory.
//
// Reads come from the cache. A write that changes the value stores it, flushes the whole store
// to disk at once and then notifies OnChanged; a write of the current value does nothing at all.
// Construction runs the same rule against 0, so a value whose initial value is not 0 (a stored
// one or `valueIfNone`) is written and flushed when the object is made. Values change a few
// times per level, never per frame (each change flushes). Main thread only.
#include "engine/core/Callback.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace Modules::Saves {

class PrefsInt {
public:
    /// Starts from the stored value, or 0 when the key is absent.
    explicit PrefsInt(std::string_view key);
    /// Starts from the stored value, or `valueIfNone` when the key is absent.
    PrefsInt(std::string_view key, int32_t valueIfNone);
    PrefsInt(const PrefsInt&) = delete;
    PrefsInt& operator=(const PrefsInt&) = delete;

    const std::string& Key() const { return _key; }
    int32_t Value() const { return _valueCached; }
    /// Write-through: nothing when equal, else store, flush, notify.
    void SetValue(int32_t value);
    /// SetValue(Value() + delta), wrapping around on overflow.
    void Add(int32_t delta);

    /// Called with the new value after every effective change, in subscription order.
    /// Subscribers unsubscribe when disabled: the value outlives every scene.
    Engine::Callback<int32_t> OnChanged;

private:
    std::string _key;
    int32_t _valueCached = 0;
};

} // namespace Modules::Saves
