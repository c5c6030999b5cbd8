#pragma once
// PrefsString: one persisted string of the preference store, cached in memory.
//
// Same rules as PrefsInt, with strings compared byte for byte. The cache starts as "no string",
// which differs from the empty string: construction therefore always writes (and flushes) the
// initial value, the stored one or "" when the key is absent. Main thread only.
#include "engine/core/Callback.h"

#include <optional>
#include <string>
#include <string_view>

namespace Modules::Saves {

class PrefsString {
public:
    /// Starts from the stored string, or "" when the key is absent.
    explicit PrefsString(std::string_view key);
    PrefsString(const PrefsString&) = delete;
    PrefsString& operator=(const PrefsString&) = delete;

    const std::string& Key() const { return _key; }
    /// The cached string (valid until the next write).
    const std::string& Value() const { return *_valueCached; }
    /// Write-through: nothing when equal, else store, flush, notify. The store refuses strings
    /// that are not UTF-8 (a warning); the cache and the subscribers still take the value.
    void SetValue(std::string_view value);
    /// Makes the cache `value` without storing it or notifying: a fallback for a stored value
    /// this build cannot use (a skin of a newer catalogue), which must survive on disk.
    void UseInMemory(std::string_view value) { _valueCached = std::string(value); }

    /// Called with the new value after every effective change, in subscription order.
    Engine::Callback<const std::string&> OnChanged;

private:
    std::string _key;
    std::optional<std::string> _valueCached;
};

} // namespace Modules::Saves
