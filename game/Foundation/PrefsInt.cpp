#include "game/Foundation/PrefsInt.h"

#include "engine/core/Prefs.h"

namespace Modules::Saves {

PrefsInt::PrefsInt(std::string_view key) : PrefsInt(key, 0) {}

PrefsInt::PrefsInt(std::string_view key, int32_t valueIfNone) : _key(key) {
    SetValue(Engine::Prefs::HasKey(_key) ? Engine::Prefs::GetInt(_key) : valueIfNone);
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

// In 64 bits, then back: the conversion wraps (defined since C++20), signed overflow would not.
void PrefsInt::Add(int32_t delta) {
    SetValue(static_cast<int32_t>(int64_t{_valueCached} + int64_t{delta}));
}

} // namespace Modules::Saves
