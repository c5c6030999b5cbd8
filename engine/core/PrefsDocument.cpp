#include "engine/core/PrefsDocument.h"

#include "engine/core/JsonDepth.h"
#include "engine/core/Log.h"
#include "engine/core/Utf8.h"

#include <nlohmann/json.hpp>

#include <bit>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <system_error>

namespace Engine {
namespace {

using Json = nlohmann::json;

constexpr std::string_view KIND_INT = "int";
constexpr std::string_view KIND_FLOAT = "float";
constexpr std::string_view KIND_STRING = "string";

// Stored strings are valid UTF-8 (the setters and the reader refuse others), so dump cannot throw.
std::string JsonString(std::string_view text) {
    return Json(std::string(text)).dump();
}

// The shortest decimal that reads back as `value`. JSON readers (ours included) parse a number as
// a double and then narrow it to float, and that double rounding can land on the neighbouring
// float: checked over every float, it happens for ±0x15AE43FD (7.038531e-26) alone. Such a float
// is written with the double's digits instead, which always narrow back exactly.
std::string FloatText(float value) {
    char text[64];
    char* end = std::to_chars(text, text + sizeof(text), value).ptr;
    double reread = 0.0;
    std::from_chars(text, end, reread);
    if (std::bit_cast<uint32_t>(static_cast<float>(reread)) != std::bit_cast<uint32_t>(value)) {
        end = std::to_chars(text, text + sizeof(text), static_cast<double>(value)).ptr;
    }
    std::string result(text, end);
    if (result.find_first_of(".e") == std::string::npos) {
        result += ".0"; // "1.0" rather than "1", so a reader of the file sees a float
    }
    return result;
}

// The float nearest to `number`, or nullopt when that is an infinity. Doubles just above the
// largest float still round down to it (3.4028235e+38, its shortest decimal, is one of them);
// only from the midpoint to the next power of two up do they round to infinity.
std::optional<float> NarrowToFloat(double number) {
    constexpr float LARGEST = std::numeric_limits<float>::max();
    constexpr double ROUNDS_TO_INFINITY = 0x1.ffffffp127; // LARGEST plus half its last step
    if (!std::isfinite(number) || std::fabs(number) >= ROUNDS_TO_INFINITY) {
        return std::nullopt;
    }
    if (std::fabs(number) > LARGEST) {
        return number > 0 ? LARGEST : -LARGEST; // where the cast itself would be undefined
    }
    return static_cast<float>(number);
}

// A short description of an untrusted value for a log line: a number or a string as a bounded,
// escaped excerpt, a container by its size (never dumped whole).
std::string Excerpt(const Json& value) {
    if (value.is_string()) {
        return Utf8::Excerpt(value.get_ref<const std::string&>(), 40);
    }
    if (value.is_array()) {
        return fmt::format("an array of {}", value.size());
    }
    if (value.is_object()) {
        return fmt::format("an object of {} member(s)", value.size());
    }
    return value.dump(); // a number, true, false or null: short
}

// A whole number written as a string ("2"), in 32 bits, nothing else around it.
std::optional<int32_t> IntFromText(const std::string& text) {
    int32_t number = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, number);
    return error == std::errc() && stop == end && !text.empty() ? std::optional<int32_t>(number)
                                                                : std::nullopt;
}

std::optional<double> DoubleFromText(const std::string& text) {
    double number = 0.0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, number);
    return error == std::errc() && stop == end && !text.empty() ? std::optional<double>(number)
                                                                : std::nullopt;
}

std::optional<int32_t> IntFromJson(const Json& value) {
    if (value.is_number_unsigned()) {
        const uint64_t number = value.get<uint64_t>();
        return number <= uint64_t{std::numeric_limits<int32_t>::max()} ? std::optional<int32_t>(number)
                                                                       : std::nullopt;
    }
    if (value.is_number_integer()) {
        const int64_t number = value.get<int64_t>();
        return number >= std::numeric_limits<int32_t>::min() && number <= std::numeric_limits<int32_t>::max()
                   ? std::optional<int32_t>(static_cast<int32_t>(number))
                   : std::nullopt;
    }
    if (value.is_number_float()) { // 2.0: a whole number written as a float
        const double number = value.get<double>();
        if (std::isfinite(number) && std::trunc(number) == number && number >= -2147483648.0 &&
            number <= 2147483647.0) {
            return static_cast<int32_t>(number);
        }
        return std::nullopt;
    }
    if (value.is_string()) {
        return IntFromText(value.get_ref<const std::string&>());
    }
    return std::nullopt;
}

std::string EntryText(const PrefsDocument::Value& value) {
    if (const int32_t* number = std::get_if<int32_t>(&value)) {
        return fmt::format("{{\"{}\":{}}}", KIND_INT, *number);
    }
    if (const float* number = std::get_if<float>(&value)) {
        return fmt::format("{{\"{}\":{}}}", KIND_FLOAT, FloatText(*number));
    }
    return fmt::format("{{\"{}\":{}}}", KIND_STRING, JsonString(std::get<std::string>(value)));
}

// The value of one entry, or nullopt with the reason it is skipped.
std::optional<PrefsDocument::Value> ReadEntry(const Json& entry, std::string& why) {
    if (!entry.is_object() || entry.size() != 1) {
        why = "expected an object with one member naming the kind, like {\"int\":5}";
        return std::nullopt;
    }
    const std::string& kind = entry.begin().key();
    const Json& value = entry.begin().value();
    if (kind == KIND_INT) {
        if (const std::optional<int32_t> number = IntFromJson(value)) {
            return *number;
        }
        why = fmt::format("int {} is not a 32-bit whole number", Excerpt(value));
        return std::nullopt;
    }
    if (kind == KIND_FLOAT) {
        std::optional<double> number;
        if (value.is_number()) {
            number = value.get<double>();
        } else if (value.is_string()) {
            number = DoubleFromText(value.get_ref<const std::string&>());
        }
        if (number) {
            if (const std::optional<float> narrowed = NarrowToFloat(*number)) {
                return *narrowed;
            }
        }
        why = fmt::format("float {} is not a finite 32-bit number", Excerpt(value));
        return std::nullopt;
    }
    if (kind == KIND_STRING) {
        // The JSON parser already rejects malformed UTF-8; this keeps the store's rule local.
        if (value.is_string() && Utf8::IsValid(value.get_ref<const std::string&>())) {
            return value.get<std::string>();
        }
        why = value.is_string() ? "string is not valid UTF-8"
                                : fmt::format("string {} is not a string", Excerpt(value));
        return std::nullopt;
    }
    why = fmt::format("unknown kind {}", Utf8::Excerpt(kind, 40));
    return std::nullopt;
}

} // namespace

std::string PrefsDocument::Write(const Values& values) {
    std::string text = fmt::format("{{\n  \"version\": {},\n  \"values\": {{", VERSION);
    const char* separator = "\n";
    for (const auto& [key, value] : values) {
        text += fmt::format("{}    {}: {}", separator, JsonString(key), EntryText(value));
        separator = ",\n";
    }
    text += values.empty() ? "}\n}\n" : "\n  }\n}\n";
    return text;
}

PrefsDocument::ReadResult PrefsDocument::Read(std::string_view text, std::string_view fileName,
                                              Values& values, std::string& error, int& skipped) {
    values.clear();
    skipped = 0;
    if (const size_t tooDeep = JsonDepth::FindTooDeep(text, DEPTH_LIMIT); tooDeep != std::string_view::npos) {
        error = fmt::format("nests deeper than {} levels (at byte {})", DEPTH_LIMIT, tooDeep);
        return ReadResult::NotADocument;
    }
    Json root;
    try {
        root = Json::parse(text);
    } catch (const Json::exception& exception) {
        // The parser's message quotes the bytes it last read: escaped, and kept short.
        std::string_view what = exception.what();
        if (const size_t prefix = what.find("] ");
            what.starts_with("[json.exception.") && prefix != what.npos) {
            what.remove_prefix(prefix + 2);
        }
        error = Utf8::Excerpt(what, 120);
        return ReadResult::NotADocument;
    }
    if (!root.is_object()) {
        error = "the top level is not an object";
        return ReadResult::NotADocument;
    }
    const auto version = root.find("version");
    if (version == root.end() || !version->is_number_integer()) {
        error = "no \"version\" number";
        return ReadResult::NotADocument;
    }
    if (version->is_number_unsigned() ? version->get<uint64_t>() > uint64_t{VERSION}
                                      : version->get<int64_t>() > int64_t{VERSION}) {
        error = fmt::format("format version {}; this build reads version {}", version->dump(), VERSION);
        return ReadResult::NewerVersion;
    }
    if (*version != VERSION) {
        error = fmt::format("unsupported version {}", version->dump());
        return ReadResult::NotADocument;
    }
    const auto entries = root.find("values");
    if (entries == root.end() || !entries->is_object()) {
        error = "no \"values\" object";
        return ReadResult::NotADocument;
    }
    for (const auto& [key, entry] : entries->items()) {
        std::string why;
        if (!Utf8::IsValid(key)) {
            why = "the key is not valid UTF-8";
        } else if (std::optional<Value> value = ReadEntry(entry, why)) {
            values.emplace(key, std::move(*value));
            continue;
        }
        if (++skipped <= MAX_SKIP_LINES) {
            Log::Warning("Prefs: {}: skipped key {}: {}", fileName, Utf8::Excerpt(key, 60), why);
        }
    }
    if (skipped > MAX_SKIP_LINES) {
        Log::Warning("Prefs: {}: skipped {} more key(s) of a wrong kind", fileName, skipped - MAX_SKIP_LINES);
    }
    return ReadResult::Read;
}

} // namespace Engine
