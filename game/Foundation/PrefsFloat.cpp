/*
 * Keeps a float in memory and in the preference store, with construction and Add both going
 * through SetValue.
 */
#include "game/Foundation/PrefsFloat.h"

#include "engine/core/Prefs.h"

namespace Modules::Saves {

PrefsFloat::PrefsFloat(std::string_view key) : PrefsFloat(key, 0.0f) {}

PrefsFloat::PrefsFloat(std::string_view key, float valueIfNone) : _key(key) {
    SetValue(Engine::Prefs::HasKey(_key) ? Engine::Prefs::GetFloat(_key) : valueIfNone);
}

void PrefsFloat::SetValue(float value) {
    const float old = _valueCached;
    _valueCached = value;
    // NaN never equals itself, so writing NaN twice runs the steps below both times.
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
