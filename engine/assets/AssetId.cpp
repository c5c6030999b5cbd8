/*
 * Parses and prints ids and enforces the rules for their paths. Parse splits the text at the first
 * colon, looks up the kind and hands the rest to PathProblem, where an empty answer means the path
 * is accepted. The constructor that takes a path is private, so other code gets a non-empty id
 * only through these checks or by copying one.
 */
#include "engine/assets/AssetId.h"

#include <fmt/format.h>

#include <algorithm>

namespace Engine {
namespace {

/// Why `path` is not a valid id path for `kind`, or empty when it is.
std::string PathProblem(AssetKind kind, std::string_view path) {
    if (path.empty()) {
        return "empty path";
    }
    if (path.size() > AssetId::MAX_PATH_LENGTH) {
        return fmt::format("path is {} bytes, longer than the limit of {}", path.size(),
                           AssetId::MAX_PATH_LENGTH);
    }
    for (const char c : path) {
        // Where char is signed, bytes above 0x7F are negative and would pass for control
        // characters; the cast lets UTF-8 names through.
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F) {
            return fmt::format("path contains the control character 0x{:02X}", byte);
        }
        if (c == '\\') {
            return "path contains a backslash; paths use '/'";
        }
        if (c == ':') {
            return "path contains ':'";
        }
    }
    if (path.front() == '/') {
        return "absolute path; ids are relative to an asset root";
    }
    if (path.back() == '/') {
        return "path ends with '/'";
    }
    size_t start = 0;
    while (start <= path.size()) {
        // The last segment has no slash after it, so npos is cut to the path's length. For "a/b"
        // the segments are [0,1) and [2,3), then start becomes 4 and the loop ends.
        const size_t end = std::min(path.find('/', start), path.size());
        const std::string_view segment = path.substr(start, end - start);
        if (segment.empty()) {
            return "empty segment ('//') in path";
        }
        if (segment == "." || segment == "..") {
            return fmt::format("'{}' segment in path", segment);
        }
        // Only a first segment followed by a slash is a folder: `data:templates/x` is refused,
        // while `data:templates` is accepted and means templates.json at the top of a root.
        if (start == 0 && end < path.size() && kind == AssetKind::Data && IsReservedAssetFolder(segment)) {
            return fmt::format("data ids cannot start with '{}/', the folder of another kind", segment);
        }
        start = end + 1;
    }
    return {};
}

} // namespace

std::optional<AssetId> AssetId::Parse(std::string_view text) {
    std::string ignored;
    return Parse(text, ignored);
}

std::optional<AssetId> AssetId::Parse(std::string_view text, std::string& error) {
    // A second colon ends up in the path, where PathProblem refuses it.
    const size_t colon = text.find(':');
    if (colon == std::string_view::npos) {
        error = "expected kind:path";
        return std::nullopt;
    }
    const std::string_view kindName = text.substr(0, colon);
    const std::optional<AssetKind> kind = ParseAssetKind(kindName);
    if (!kind) {
        // The kind is echoed only when printable, so a hostile id cannot garble the log.
        const bool printable =
            kindName.size() <= 32 && std::all_of(kindName.begin(), kindName.end(), [](char c) {
                return static_cast<unsigned char>(c) >= 0x20 && static_cast<unsigned char>(c) < 0x7F;
            });
        error = fmt::format("unknown kind '{}' (expected one of {})", printable ? kindName : "?",
                            AssetKindNames());
        return std::nullopt;
    }
    const std::string_view path = text.substr(colon + 1);
    std::string problem = PathProblem(*kind, path);
    if (!problem.empty()) {
        error = std::move(problem);
        return std::nullopt;
    }
    // Callers may reuse the string, so text from an earlier failure must not survive a success.
    error.clear();
    return AssetId(*kind, std::string(path));
}

std::string AssetId::ToString() const {
    if (Empty()) {
        return {};
    }
    return fmt::format("{}:{}", AssetKindName(_kind), _path);
}

} // namespace Engine
