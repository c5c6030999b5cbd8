/*
 * Keeps one constant table of asset kinds and answers lookups from it. Lookups by kind index a row
 * directly, while those by name or folder scan the rows. The returned views and spans point at
 * static constants and stay valid for the whole run.
 */
#include "engine/assets/AssetKind.h"

#include <array>

namespace Engine {
namespace {

// KindInfo only holds spans of these arrays, so they need static storage. Their order is the
// search order: Resolve prefers a .gltf over a .glb of the same name in the same root.
constexpr std::string_view JSON[] = {".json"};
constexpr std::string_view MESH[] = {".gltf", ".glb"};
constexpr std::string_view IMAGE[] = {".png"};
constexpr std::string_view FONT[] = {".ttf", ".otf", ".ttc"};
constexpr std::string_view SOUND[] = {".wav", ".ogg"};

struct KindInfo {
    AssetKind kind;
    std::string_view name;
    std::string_view folder;
    std::span<const std::string_view> extensions;
};

// In the order of the enum, so a kind indexes its own row.
constexpr std::array<KindInfo, ASSET_KIND_COUNT> KINDS = {{
    {AssetKind::Template, "template", "templates", JSON},
    {AssetKind::Scene, "scene", "scenes", JSON},
    {AssetKind::Mesh, "mesh", "meshes", MESH},
    {AssetKind::Material, "material", "materials", JSON},
    {AssetKind::Texture, "texture", "textures", IMAGE},
    {AssetKind::Sprite, "sprite", "textures", IMAGE},
    {AssetKind::Font, "font", "fonts", FONT},
    {AssetKind::Anim, "anim", "anim", JSON},
    {AssetKind::Audio, "audio", "audio", SOUND},
    {AssetKind::Data, "data", "", JSON},
}};

const KindInfo& Info(AssetKind kind) {
    // The index is not checked, so `kind` must be one of the enumerators.
    return KINDS[static_cast<size_t>(kind)];
}

} // namespace

std::string_view AssetKindName(AssetKind kind) {
    return Info(kind).name;
}

std::optional<AssetKind> ParseAssetKind(std::string_view name) {
    for (const KindInfo& info : KINDS) {
        if (info.name == name) {
            return info.kind;
        }
    }
    return std::nullopt;
}

std::string_view AssetKindNames() {
    // Written by hand, not built from KINDS; a new kind has to be added here as well as to the
    // enum, its count and the table.
    return "template, scene, mesh, material, texture, sprite, font, anim, audio, data";
}

std::string_view AssetKindFolder(AssetKind kind) {
    return Info(kind).folder;
}

std::span<const std::string_view> AssetKindExtensions(AssetKind kind) {
    return Info(kind).extensions;
}

bool IsReservedAssetFolder(std::string_view folder) {
    for (const KindInfo& info : KINDS) {
        // Data has an empty folder, which is skipped so that an empty name does not count as
        // reserved.
        if (!info.folder.empty() && info.folder == folder) {
            return true;
        }
    }
    return false;
}

} // namespace Engine
