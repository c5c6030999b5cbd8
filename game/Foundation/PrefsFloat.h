#pragma once
// PrefsFloat: one persisted 32-bit float of the preference store, cached in memory.
//
// Same rules as PrefsInt: reads come from the cache; a write that changes the value (compared
// exactly) stores it, flushes the whole store and notifies OnChanged; a write of the current
// value does nothing. Construction runs the rule against 0.0. Main thread only. A stored value
// outside the wrapper's range, or one the store cannot read as a float, falls back to
// `valueIfNone` in memory only, with one warning naming the key.
#include "engine/core/Callback.h"

#include <limits>
#include <string>
#include <string_view>

namespace Modules::Saves {

/// The values a stored number may take to be used (both ends included).
struct FloatRange {
    float min = -std::numeric_limits<float>::max();
    float max = std::numeric_limits<float>::max();
    bool Contains(float value) const { return value >= min && value <= max; }
};

class PrefsFloat {
public:
    /// Starts from the stored value, or 0.0 when the key is absent.
    explicit PrefsFloat(std::string_view key);
    using Range = FloatRange;

    /// Starts from the stored value when it lies in `range`, else `valueIfNone`.
    PrefsFloat(std::string_view key, float valueIfNone, Range range = {});
    PrefsFloat(const PrefsFloat&) = delete;
    PrefsFloat& operator=(const PrefsFloat&) = delete;

    const std::string& Key() const { return _key; }
    float Value() const { return _valueCached; }
    /// Write-through: nothing when exactly equal, else store, flush, notify. The store refuses
    /// NaN and infinities (a warning); the cache and the subscribers still take the value.
    void SetValue(float value);
    /// SetValue(Value() + delta).
    void Add(float delta);

    /// Called with the new value after every effective change, in subscription order.
    Engine::Callback<float> OnChanged;

private:
    std::string _key;
    float _valueCached = 0.0f;
};

} // namespace Modules::Saves
