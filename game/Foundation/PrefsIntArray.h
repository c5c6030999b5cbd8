#pragma once
// PrefsIntArray: one persisted array of 32-bit integers, stored as a string entry holding the
// JSON object {"Array":[...]} (for example {"Array":[3,0,2]}), cached in memory.
//
// Unlike the other persisted values every write stores, flushes and notifies, even when the
// array did not change, and construction writes nothing. A stored string that is not such an
// object (bad JSON, no "Array" member, a member that is not an array of 32-bit integers) is
// bad data, not a programmer's error: one warning line, and the value reads as an empty array.
// Main thread only.
#include "engine/core/Callback.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Modules::Saves {

class PrefsIntArray {
public:
    /// Starts from the stored array, or an empty one when the key is absent or unreadable.
    explicit PrefsIntArray(std::string_view key);
    PrefsIntArray(const PrefsIntArray&) = delete;
    PrefsIntArray& operator=(const PrefsIntArray&) = delete;

    const std::string& Key() const { return _key; }
    /// The cached array (valid until the next write).
    const std::vector<int32_t>& Value() const { return _valueCached; }
    /// Caches, stores, flushes and notifies; no equality test.
    void SetValue(std::vector<int32_t> value);

    /// Called with the new array after every write, in subscription order.
    Engine::Callback<const std::vector<int32_t>&> OnChanged;

private:
    std::string _key;
    std::vector<int32_t> _valueCached;
};

} // namespace Modules::Saves
