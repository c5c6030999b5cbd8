/*
 * Keeps a float in memory in step with its entry in the preference store. A usable stored value
 * and the sum from Add both go through SetValue, the one place that writes, flushes and notifies.
 */
#include "game/Foundation/PrefsFloat.h"

#include "engine/core/Log.h"
#include "engine/core/Prefs.h"

#include <optional>

namespace Modules::Saves {

PrefsFloat::PrefsFloat(std::string_view key) : PrefsFloat(key, 0.0f) {}

PrefsFloat::PrefsFloat(std::string_view key, float valueIfNone, Range range) : _key(key) {
    if (!Engine::Prefs::HasKey(_key)) {
        // The cache still holds 0.0 here, so a default of 12.0 is written and flushed, while a
        // default of 0.0 returns early and leaves the key absent.
        SetValue(valueIfNone);
        return;
    }
    const std::optional<float> stored = Engine::Prefs::FindFloat(_key); // warns when unreadable
    if (stored && range.Contains(*stored)) {
        SetValue(*stored);
        return;
    }
    if (stored) {
        Engine::Log::Warning("Saves: {} = {} is outside {}..{}; using {} (the stored value stays)", _key,
                             *stored, range.min, range.max, valueIfNone);
    }
    _valueCached = valueIfNone; // a fallback stays in memory
}

void PrefsFloat::SetValue(float value) {
    const float old = _valueCached;
    _valueCached = value;
    if (value == old) {
        return;
    }
    Engine::Prefs::SetFloat(_key, value);
    Engine::Prefs::Save();
    OnChanged.Invoke(value);
}

void PrefsFloat::Add(float delta) {
    SetValue(_valueCached + delta);
}

} // namespace Modules::Saves
