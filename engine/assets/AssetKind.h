#pragma once
// AssetKind: what an asset id names, and where each kind lives inside an asset root.
//
// The one table of kinds (the `kind` of `kind:path`), their folders and file extensions:
//
//   kind       folder under a root   extensions, tried in this order
//   template   templates/            .json
//   scene      scenes/               .json
//   mesh       meshes/               .gltf, .glb
//   material   materials/            .json
//   texture    textures/             .png
//   sprite     textures/             .png      (a texture used as a UI or world sprite)
//   font       fonts/                .ttf, .otf, .ttc
//   anim       anim/                 .json     (animator controllers)
//   audio      audio/                .wav, .ogg
//   data       the root itself       .json     (data assets: records shared by the whole run)
//
// So `template:tiles/road` is `templates/tiles/road.json` and `data:tuning` is `tuning.json` at
// the top of a root. A data id may not start with another kind's folder (`data:templates/x` is
// refused), so no file has two ids. Pure functions; any thread.
#include <optional>
#include <span>
#include <string_view>

namespace Engine {

enum class AssetKind { Template, Scene, Mesh, Material, Texture, Sprite, Font, Anim, Audio, Data };

inline constexpr int ASSET_KIND_COUNT = 10;

/// The kind's name as written in ids ("template", "mesh", ...).
std::string_view AssetKindName(AssetKind kind);
/// The kind named exactly (lower case) `name`, or nullopt.
std::optional<AssetKind> ParseAssetKind(std::string_view name);
/// Every kind name, comma separated, for error messages.
std::string_view AssetKindNames();
/// The folder of the kind relative to a root, without slashes; empty for data (the root itself).
std::string_view AssetKindFolder(AssetKind kind);
/// The file extensions of the kind, with the dot, in the order they are tried.
std::span<const std::string_view> AssetKindExtensions(AssetKind kind);
/// True when `folder` is the top folder of a kind other than data (data ids may not start there).
bool IsReservedAssetFolder(std::string_view folder);

} // namespace Engine
