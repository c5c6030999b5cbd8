#include "engine/assets/ParseJson.h"

#include "engine/core/JsonDepth.h"

#include <fmt/format.h>

namespace Engine {
namespace {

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
    const size_t tooDeep = JsonDepth::FindTooDeep(text, depthLimit);
    if (tooDeep != std::string_view::npos) {
        // Counted from 1, as the parser's own messages count bytes.
        diagnostics.Error(
            file, "", fmt::format("nests deeper than the limit of {} (byte {})", depthLimit, tooDeep + 1));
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
