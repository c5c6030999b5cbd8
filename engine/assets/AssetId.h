#pragma once
// AssetId: the name of an asset in data, `kind:path` (`template:tiles/road`, `mesh:figures/run_03`,
// `data:tuning`). A small value type: compare, hash, copy freely.
//
// The path is relative, uses '/' only, and has no empty, "." or ".." segment, so an id alone can
// never name a file outside an asset root (AssetRoots still checks the file system for links).
// The kinds and where each lives are in AssetKind.h. Parse is for outside input (data files,
// command line): it never asserts and says what is wrong. Any thread.
#include "engine/assets/AssetKind.h"

#include <compare>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

class AssetId {
public:
    /// Longest path accepted after the "kind:" (in bytes); longer ids are refused.
    static constexpr size_t MAX_PATH_LENGTH = 1024;

    /// The empty id: names nothing (an unset reference field).
    AssetId() = default;

    /// The id written as `text`, or nullopt when it is not a valid id.
    static std::optional<AssetId> Parse(std::string_view text);
    /// As Parse(text); on failure `error` says why ("unknown kind 'foo' ...", "'..' segment ...").
    static std::optional<AssetId> Parse(std::string_view text, std::string& error);

    AssetKind Kind() const { return _kind; }
    /// The path after "kind:", without extension ("tiles/road"). Empty for the empty id.
    const std::string& Path() const { return _path; }
    /// True for the empty id.
    bool Empty() const { return _path.empty(); }
    /// "kind:path"; "" for the empty id.
    std::string ToString() const;

    /// Ordered by kind, then path (byte order), so sorted lists read alphabetically per kind.
    auto operator<=>(const AssetId&) const = default;
    bool operator==(const AssetId&) const = default;

private:
    AssetId(AssetKind kind, std::string path) : _kind(kind), _path(std::move(path)) {}

    AssetKind _kind = AssetKind::Data;
    std::string _path;
};

} // namespace Engine

template <>
struct std::hash<Engine::AssetId> {
    size_t operator()(const Engine::AssetId& id) const noexcept {
        return std::hash<std::string>()(id.Path()) ^ (static_cast<size_t>(id.Kind()) * 0x9E3779B97F4A7C15ull);
    }
};
