/*
 * Loads an integer from the preference store and writes later changes through. The range is
 * applied to the stored value on load and to the sum in Add; SetValue takes its argument as given,
 * so callers must keep it inside the range.
 */
#include "game/Foundation/PrefsInt.h"

#include "engine/core/Log.h"
#include "engine/core/Prefs.h"

#include <algorithm>
#include <optional>

namespace Modules::Saves {

PrefsInt::PrefsInt(std::string_view key) : PrefsInt(key, 0) {}

PrefsInt::PrefsInt(std::string_view key, int32_t valueIfNone, Range range) : _key(key), _range(range) {
    if (!Engine::Prefs::HasKey(_key)) {
        SetValue(valueIfNone);
        return;
    }
    const std::optional<int32_t> stored = Engine::Prefs::FindInt(_key); // warns when unreadable
    if (stored && _range.Contains(*stored)) {
        SetValue(*stored);
        return;
    }
    if (stored) {
        Engine::Log::Warning("Saves: {} = {} is outside {}..{}; using {} (the stored value stays)", _key,
                             *stored, _range.min, _range.max, valueIfNone);
    }
    _valueCached = valueIfNone; // a fallback stays in memory
}

void PrefsInt::SetValue(int32_t value) {
    const int32_t old = _valueCached;
    _valueCached = value;
    if (value == old) {
        return;
    }
    Engine::Prefs::SetInt(_key, value);
    Engine::Prefs::Save();
    OnChanged.Invoke(value);
}

// In 64 bits, where the sum cannot overflow, then clamped into the range.
void PrefsInt::Add(int32_t delta) {
    const int64_t sum = int64_t{_valueCached} + int64_t{delta};
    // With a range of 0..10 and a cached 4, a delta of -9 gives -5, stored as 0. At a limit the
    // clamped sum equals the cache, so nothing is written.
    SetValue(static_cast<int32_t>(std::clamp<int64_t>(sum, _range.min, _range.max)));
}

} // namespace Modules::Saves
