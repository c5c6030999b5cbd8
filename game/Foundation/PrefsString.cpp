#include "game/Foundation/PrefsString.h"

#include "engine/core/Prefs.h"

namespace Modules::Saves {

PrefsString::PrefsString(std::string_view key) : _key(key) {
    SetValue(Engine::Prefs::GetString(_key));
}

void PrefsString::SetValue(std::string_view value) {
    if (_valueCached.has_value() && *_valueCached == value) {
        return;
    }
    _valueCached = std::string(value);
    Engine::Prefs::SetString(_key, *_valueCached); // `value` may have pointed into the old cache
    Engine::Prefs::Save();
    // A copy: a subscriber that writes again must not change what later subscribers receive.
    const std::string notified = *_valueCached;
    OnChanged.Invoke(notified);
}

} // namespace Modules::Saves
