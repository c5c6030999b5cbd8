#include "engine/assets/ParseJson.h"

#include <fmt/format.h>

namespace Engine {
namespace {

/// Position (counting from 1, as the parser's messages do) of the byte where nesting first exceeds
/// `limit`, or npos. Brackets inside strings do not
/// count; a malformed text is left for the parser to report.
size_t FindTooDeep(std::string_view text, int limit) {
    int depth = 0;
    bool inString = false;
    bool escaped = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (escaped) {
                escaped = false;
            } else if (c == '\\') {
                escaped = true;
            } else if (c == '"') {
                inString = false;
            }
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > limit) {
                return i + 1;
            }
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return std::string_view::npos;
}

/// nlohmann's message without its "[json.exception.parse_error.101] " prefix.
std::string_view WithoutPrefix(std::string_view what) {
    if (what.starts_with("[json.exception.")) {
        const size_t end = what.find("] ");
        if (end != std::string_view::npos) {
            return what.substr(end + 2);
        }
    }
    return what;
}

} // namespace

std::optional<nlohmann::json> ParseJson(std::string_view text, const std::string& file,
                                        Diagnostics& diagnostics, int depthLimit) {
    const size_t tooDeep = FindTooDeep(text, depthLimit);
    if (tooDeep != std::string_view::npos) {
        diagnostics.Error(file, "",
                          fmt::format("nests deeper than the limit of {} (byte {})", depthLimit, tooDeep));
        return std::nullopt;
    }
    try {
        return nlohmann::json::parse(text.begin(), text.end());
    } catch (const nlohmann::json::parse_error& error) {
        diagnostics.Error(
            file, "",
            fmt::format("is not valid JSON (byte {}): {}", error.byte, WithoutPrefix(error.what())));
    } catch (const nlohmann::json::exception& error) {
        // For example a number too large for a double ("1e999").
        diagnostics.Error(file, "", fmt::format("is not valid JSON: {}", WithoutPrefix(error.what())));
    }
    return std::nullopt;
}

} // namespace Engine
