/*
 * Converts between an integer vector and its JSON text in the preference store. The constructor
 * reads through Parse, which accepts the whole text or nothing; SetValue writes the same shape
 * back.
 */
#include "game/Foundation/PrefsIntArray.h"

#include "engine/core/Log.h"
#include "engine/core/Prefs.h"

#include <nlohmann/json.hpp>

#include <limits>
#include <optional>
#include <utility>

namespace Modules::Saves {
namespace {

constexpr const char* ARRAY_MEMBER = "Array";

std::optional<std::vector<int32_t>> Parse(const std::string& text) {
    // With exceptions turned off, malformed text gives a discarded value, which fails the
    // is_object test below.
    const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    if (!json.is_object()) {
        return std::nullopt;
    }
    const auto member = json.find(ARRAY_MEMBER);
    if (member == json.end() || !member->is_array()) {
        return std::nullopt;
    }
    std::vector<int32_t> values;
    values.reserve(member->size());
    for (const nlohmann::json& item : *member) {
        // One unsuitable element rejects the entire array: [3, 2.5] yields nothing, not [3].
        if (!item.is_number_integer()) {
            return std::nullopt;
        }
        // Read in 64 bits so that 2147483648, one above the 32-bit maximum, is refused instead of
        // wrapping to a negative number.
        const auto value = item.get<int64_t>();
        if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max()) {
            return std::nullopt;
        }
        values.push_back(static_cast<int32_t>(value));
    }
    return values;
}

} // namespace

PrefsIntArray::PrefsIntArray(std::string_view key) : _key(key) {
    if (!Engine::Prefs::HasKey(_key)) {
        return;
    }
    const std::string stored = Engine::Prefs::GetString(_key);
    if (std::optional<std::vector<int32_t>> parsed = Parse(stored)) {
        _valueCached = std::move(*parsed);
    } else {
        Engine::Log::Warning("Saves: key '{}' holds no {{\"Array\":[...]}} of integers ('{}'); read as empty",
                             _key, stored);
    }
}

void PrefsIntArray::SetValue(std::vector<int32_t> value) {
    _valueCached = std::move(value);
    // The inner braces form a name and value pair, which the library turns into an object with one
    // member.
    const nlohmann::json json = {{ARRAY_MEMBER, _valueCached}};
    Engine::Prefs::SetString(_key, json.dump());
    Engine::Prefs::Save();
    // A copy: a subscriber that writes again must not change what later subscribers receive.
    const std::vector<int32_t> notified = _valueCached;
    OnChanged.Invoke(notified);
}

} // namespace Modules::Saves
