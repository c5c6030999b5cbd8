#include "engine/assets/Diagnostics.h"

#include "engine/core/Log.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace Engine {
namespace {

// Values in messages are cut to this many bytes, so a huge string in a file cannot flood the log.
constexpr size_t DESCRIBE_LIMIT = 40;

std::string Quoted(const nlohmann::json& value) {
    std::string text = value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    if (text.size() > DESCRIBE_LIMIT) {
        // Cut on a UTF-8 character boundary.
        size_t cut = DESCRIBE_LIMIT;
        while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) {
            --cut;
        }
        text.resize(cut);
        text += "...";
    }
    return text;
}

} // namespace

std::string Diagnostic::ToString() const {
    if (pointer.empty()) {
        return fmt::format("{}: {}", file, message);
    }
    return fmt::format("{}: {}: {}", file, pointer, message);
}

void Diagnostics::Error(std::string file, std::string pointer, std::string_view expected,
                        std::string_view found) {
    _entries.push_back(
        {std::move(file), std::move(pointer), fmt::format("expected {}, found {}", expected, found)});
}

void Diagnostics::Error(std::string file, std::string pointer, std::string message) {
    _entries.push_back({std::move(file), std::move(pointer), std::move(message)});
}

void Diagnostics::Append(const Diagnostics& other) {
    _entries.insert(_entries.end(), other._entries.begin(), other._entries.end());
}

void Diagnostics::LogAll() const {
    for (const Diagnostic& entry : _entries) {
        Log::Error("{}", entry.ToString());
    }
}

std::string Diagnostics::ToString() const {
    std::string text;
    for (const Diagnostic& entry : _entries) {
        text += text.empty() ? "" : "\n";
        text += entry.ToString();
    }
    return text;
}

std::string Diagnostics::Describe(const nlohmann::json& value) {
    switch (value.type()) {
    case nlohmann::json::value_t::null:
        return "null";
    case nlohmann::json::value_t::boolean:
        return value.get<bool>() ? "true" : "false";
    case nlohmann::json::value_t::string:
        return "a string " + Quoted(value);
    case nlohmann::json::value_t::number_integer:
    case nlohmann::json::value_t::number_unsigned:
    case nlohmann::json::value_t::number_float:
        return "the number " + Quoted(value);
    case nlohmann::json::value_t::object:
        return "an object";
    case nlohmann::json::value_t::array:
        return "an array";
    case nlohmann::json::value_t::binary:
    case nlohmann::json::value_t::discarded:
        break;
    }
    return "a value of no JSON kind";
}

} // namespace Engine
