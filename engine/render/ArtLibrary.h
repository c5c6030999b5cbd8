#pragma once
// ArtLibrary: the run's meshes and textures by asset id, each loaded once and shared.
//
// GetMesh("mesh:figures/Default/run_a_03") resolves the id in the asset roots (the designers'
// data first, then the generated art), loads the glTF (GltfLoader: contained URIs, checked
// bounds), and hands every caller the same Mesh for the library's whole life; GetTexture does the
// same for texture and sprite ids (ImageLoader: dimensions capped before decoding). A missing or
// broken file is never a crash: its problems are reported (logged once per id by the forms
// without Diagnostics) and the id gets the library's stand-in — a small magenta cube
// (StandInMesh(), 0.5 across, standing on y = 0) or a 2 x 2 magenta image (StandInTexture()) —
// from then on, so a missing figure frame shows as a magenta block where it should be.
// A stand-in is shared by every failed id; code may compare against it. Meshes are writable
// (see Mesh.h: edits are seen by every holder); images are read-only.
// Owns what it loaded; holders keep the shared_ptr. The first library made while none exists is
// the current one (an engine service: mesh fields in templates load through it) until it goes.
// Main thread only.
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/AssetId.h"
#include "engine/assets/Diagnostics.h"
#include "engine/core/FieldCodec.h"
#include "engine/render/Image.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

#include <memory>
#include <string_view>
#include <unordered_map>

namespace Engine {

class ArtLibrary {
public:
    /// A library over `assets`, which must outlive it.
    explicit ArtLibrary(const AssetDatabase& assets);
    ~ArtLibrary();
    ArtLibrary(const ArtLibrary&) = delete;
    ArtLibrary& operator=(const ArtLibrary&) = delete;

    static ArtLibrary& Current();
    static bool HasCurrent();

    /// The mesh of `id` (kind mesh), or the stand-in with the problems in `diagnostics` (reported
    /// again on every call for a failed id; nothing is logged). Never null.
    std::shared_ptr<Mesh> GetMesh(const AssetId& id, Diagnostics& diagnostics);
    /// As above; problems are logged as errors, once per id.
    std::shared_ptr<Mesh> GetMesh(const AssetId& id);
    /// As above for an id written as text ("mesh:props/road_tile"); a bad id is one logged error.
    std::shared_ptr<Mesh> GetMesh(std::string_view id);

    /// The image of `id` (kind texture or sprite), or the stand-in; as GetMesh. Never null.
    std::shared_ptr<const Image> GetTexture(const AssetId& id, Diagnostics& diagnostics);
    std::shared_ptr<const Image> GetTexture(const AssetId& id);
    std::shared_ptr<const Image> GetTexture(std::string_view id);

    /// The material of `id` (kind material, see MaterialLoader), shared by every renderer that
    /// names it; a broken one reports and gets a magenta stand-in. Never null.
    std::shared_ptr<Material> GetMaterial(const AssetId& id, Diagnostics& diagnostics);

    /// What failed ids get: one magenta cube and one 2 x 2 magenta image per library.
    const std::shared_ptr<Mesh>& StandInMesh() const { return _standInMesh; }
    const std::shared_ptr<const Image>& StandInTexture() const { return _standInTexture; }

    /// Ids asked for so far (loaded or failed), per kind of art.
    int MeshCount() const { return static_cast<int>(_meshes.size()); }
    int TextureCount() const { return static_cast<int>(_textures.size()); }

private:
    template <typename T>
    struct Entry {
        std::shared_ptr<T> asset;
        Diagnostics problems; // why it failed; empty when loaded
    };

    const AssetDatabase& _assets;
    std::shared_ptr<Mesh> _standInMesh;
    std::shared_ptr<const Image> _standInTexture;
    std::unordered_map<AssetId, Entry<Mesh>> _meshes;
    std::unordered_map<AssetId, Entry<const Image>> _textures;
    std::unordered_map<AssetId, Entry<Material>> _materials;
};

/// A mesh field read from data as an id ("mesh:props/road_tile"), loaded through the current
/// art library when the file is read (a failed id reports at the field and gets the stand-in).
/// A material field read as an id ("material:props/road"), shared through the art library.
template <>
struct FieldCodec<std::shared_ptr<Material>> {
    static constexpr bool HAS_REFERENCES = false;
    static void Read(const nlohmann::json& value, std::shared_ptr<Material>& out, ReadContext& context);
};

template <>
struct FieldCodec<std::shared_ptr<Mesh>> {
    static constexpr bool HAS_REFERENCES = false;
    static void Read(const nlohmann::json& value, std::shared_ptr<Mesh>& out, ReadContext& context);
};

} // namespace Engine
