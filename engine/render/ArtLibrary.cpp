/*
 * Loads art on first request and keeps the outcome, good or bad, in one map per kind, so a later
 * request for the same id reads no file. Lookups by text parse the id and pass it to the AssetId
 * form, which calls the form with Diagnostics, where the loading and caching take place. The field
 * codecs at namespace level reach the same caches through the current library while data is being
 * read, so a library has to exist by then. Failures are cached too: a file repaired during the run
 * is not picked up by the same library.
 */
#include "engine/render/ArtLibrary.h"

#include "engine/render/MaterialLoader.h"

#include <cassert>

#include "engine/core/Log.h"
#include "engine/render/GltfLoader.h"
#include "engine/render/ImageLoader.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshPrimitives.h"

#include <fmt/format.h>
#include <glm/gtc/matrix_transform.hpp>

namespace Engine {
namespace {

const Color MAGENTA(1.0f, 0.0f, 1.0f, 1.0f);

std::shared_ptr<Mesh> MakeStandInMesh() {
    MeshBuilder builder;
    // The lift of 0.25 is half the cube's size, which brings its base from y = -0.25 up to y = 0.
    builder.Append(MeshPrimitives::Cube(Vector3(0.5f)),
                   glm::translate(Matrix4x4(1.0f), Vector3(0.0f, 0.25f, 0.0f)), MAGENTA);
    return std::make_shared<Mesh>(builder.Build("stand-in"));
}

std::shared_ptr<const Image> MakeStandInTexture() {
    auto image = std::make_shared<Image>();
    image->width = 2;
    image->height = 2;
    // 2 x 2 pixels of four bytes each make 16, so the loop steps by 4 and writes one whole pixel
    // per turn.
    image->rgba.resize(16);
    for (size_t i = 0; i < image->rgba.size(); i += 4) {
        image->rgba[i] = 255;
        image->rgba[i + 1] = 0;
        image->rgba[i + 2] = 255;
        image->rgba[i + 3] = 255;
    }
    return image;
}

void LogAll(const Diagnostics& problems) {
    for (const Diagnostic& problem : problems.Entries()) {
        Log::Error("{}", problem.ToString());
    }
}

} // namespace

namespace {

// A plain pointer that owns nothing: the constructor sets it and the destructor clears it.
ArtLibrary* currentLibrary = nullptr;

} // namespace

ArtLibrary::ArtLibrary(const AssetDatabase& assets)
    : _assets(assets), _standInMesh(MakeStandInMesh()), _standInTexture(MakeStandInTexture()) {
    if (currentLibrary == nullptr) {
        currentLibrary = this;
    }
}

ArtLibrary::~ArtLibrary() {
    // Destroying a library that is not the current one must leave the pointer alone.
    if (currentLibrary == this) {
        currentLibrary = nullptr;
    }
}

// Requires a current library. The assert vanishes in builds with NDEBUG, so code that may run
// without one asks HasCurrent first, as the codecs below do.
ArtLibrary& ArtLibrary::Current() {
    assert(currentLibrary != nullptr && "no ArtLibrary exists");
    return *currentLibrary;
}

bool ArtLibrary::HasCurrent() {
    return currentLibrary != nullptr;
}

std::shared_ptr<Material> ArtLibrary::GetMaterial(const AssetId& id, Diagnostics& diagnostics) {
    const auto found = _materials.find(id);
    if (found != _materials.end()) {
        diagnostics.Append(found->second.problems);
        return found->second.asset;
    }
    // The entry is made in the map before loading and filled in place. The loader receives this
    // library and may call back into it; the reference survives further insertions because
    // unordered_map does not move its elements when it rehashes.
    Entry<Material>& entry = _materials[id];
    if (id.Kind() != AssetKind::Material) {
        entry.problems.Error(id.ToString(), "", "a material id",
                             fmt::format("a {} id", AssetKindName(id.Kind())));
    } else if (std::optional<LoadedJson> loaded = _assets.ReadJson(id, entry.problems)) {
        entry.asset = std::make_shared<Material>(
            MaterialLoader::Read(loaded->document, loaded->file, *this, entry.problems));
        entry.asset->SetName(id.Path());
    }
    if (!entry.asset || !entry.problems.Empty()) {
        if (!entry.asset) {
            entry.asset = std::make_shared<Material>("StandIn");
            entry.asset->SetColor(Color(1.0f, 0.0f, 1.0f, 1.0f));
        }
    }
    diagnostics.Append(entry.problems);
    return entry.asset;
}

// JSON null clears the field. A value that is no material id, or a missing library, reports an
// error and leaves the field as it was.
void FieldCodec<std::shared_ptr<Material>>::Read(const nlohmann::json& value, std::shared_ptr<Material>& out,
                                                 ReadContext& context) {
    if (value.is_null()) {
        out.reset();
        return;
    }
    std::optional<AssetId> id = value.is_string() ? AssetId::Parse(value.get<std::string>()) : std::nullopt;
    if (!id || id->Kind() != AssetKind::Material) {
        context.Expected("a material id \"material:...\"", value);
        return;
    }
    if (!ArtLibrary::HasCurrent()) {
        context.Error("expected an art library to load " + id->ToString() + ", found none");
        return;
    }
    Diagnostics problems;
    out = ArtLibrary::Current().GetMaterial(*id, problems);
    if (!problems.Empty()) {
        context.Error("expected a material that loads, found " + id->ToString() +
                      " failing: " + problems.Entries().front().ToString());
    }
}

void FieldCodec<std::shared_ptr<Mesh>>::Read(const nlohmann::json& value, std::shared_ptr<Mesh>& out,
                                             ReadContext& context) {
    if (value.is_null()) {
        out.reset();
        return;
    }
    std::optional<AssetId> id = value.is_string() ? AssetId::Parse(value.get<std::string>()) : std::nullopt;
    if (!id || id->Kind() != AssetKind::Mesh) {
        context.Expected("a mesh id \"mesh:...\"", value);
        return;
    }
    if (!ArtLibrary::HasCurrent()) {
        context.Error("expected an art library to load " + id->ToString() + ", found none");
        return;
    }
    Diagnostics problems;
    out = ArtLibrary::Current().GetMesh(*id, problems);
    if (!problems.Empty()) {
        context.Error("expected a mesh that loads, found " + id->ToString() +
                      " failing: " + problems.Entries().front().ToString());
    }
}

std::shared_ptr<Mesh> ArtLibrary::GetMesh(const AssetId& id, Diagnostics& diagnostics) {
    const auto found = _meshes.find(id);
    if (found != _meshes.end()) {
        diagnostics.Append(found->second.problems);
        return found->second.asset;
    }
    // Built as a local and put in the map only when finished, so the map never holds a mesh entry
    // without an asset.
    Entry<Mesh> entry;
    if (id.Kind() != AssetKind::Mesh || id.Empty()) {
        entry.problems.Error(id.ToString(), "", "a mesh id \"mesh:...\"",
                             fmt::format("\"{}\"", id.ToString()));
    } else if (const std::optional<std::filesystem::path> file = _assets.Resolve(id, entry.problems)) {
        if (std::optional<Mesh> mesh = GltfLoader::Load(*file, _assets, entry.problems)) {
            mesh->SetName(id.ToString());
            entry.asset = std::make_shared<Mesh>(std::move(*mesh));
        }
    }
    if (!entry.asset) {
        entry.asset = _standInMesh;
        diagnostics.Append(entry.problems);
    }
    // The move empties the local entry, so its problems have to be passed on before this line.
    return _meshes.emplace(id, std::move(entry)).first->second.asset;
}

std::shared_ptr<Mesh> ArtLibrary::GetMesh(const AssetId& id) {
    // Has to be read before the lookup, which inserts the id. If the form with Diagnostics already
    // asked for this id, nothing is logged here, as that caller has received the problems.
    const bool first = !_meshes.contains(id); // a failed id is logged on its first load only
    Diagnostics problems;
    std::shared_ptr<Mesh> mesh = GetMesh(id, problems);
    if (first) {
        LogAll(problems);
    }
    return mesh;
}

std::shared_ptr<Mesh> ArtLibrary::GetMesh(std::string_view id) {
    std::string problem;
    if (const std::optional<AssetId> parsed = AssetId::Parse(id, problem)) {
        return GetMesh(*parsed);
    }
    // Text that does not parse has no id to cache under, so it is logged on every call and does
    // not add to MeshCount.
    Log::Error("\"{}\": expected a mesh id, {}", id, problem);
    return _standInMesh;
}

std::shared_ptr<const Image> ArtLibrary::GetTexture(const AssetId& id, Diagnostics& diagnostics) {
    const auto found = _textures.find(id);
    if (found != _textures.end()) {
        diagnostics.Append(found->second.problems);
        return found->second.asset;
    }
    Entry<const Image> entry;
    // Texture and sprite ids share this map and the same loader; any other kind, or an empty id,
    // fails before a path is looked up.
    if ((id.Kind() != AssetKind::Texture && id.Kind() != AssetKind::Sprite) || id.Empty()) {
        entry.problems.Error(id.ToString(), "", "a texture id \"texture:...\" or \"sprite:...\"",
                             fmt::format("\"{}\"", id.ToString()));
    } else if (const std::optional<std::filesystem::path> file = _assets.Resolve(id, entry.problems)) {
        if (std::optional<Image> image = ImageLoader::Load(*file, _assets, entry.problems)) {
            // The decoded image is moved, not copied, into shared storage, and is const from here
            // on because all callers hold the same one.
            entry.asset = std::make_shared<const Image>(std::move(*image));
        }
    }
    if (!entry.asset) {
        entry.asset = _standInTexture;
        diagnostics.Append(entry.problems);
    }
    return _textures.emplace(id, std::move(entry)).first->second.asset;
}

std::shared_ptr<const Image> ArtLibrary::GetTexture(const AssetId& id) {
    // Taken before the lookup for the same reason as in GetMesh: afterwards the id would always be
    // present and nothing would be logged.
    const bool first = !_textures.contains(id);
    Diagnostics problems;
    std::shared_ptr<const Image> image = GetTexture(id, problems);
    if (first) {
        LogAll(problems);
    }
    return image;
}

std::shared_ptr<const Image> ArtLibrary::GetTexture(std::string_view id) {
    std::string problem;
    if (const std::optional<AssetId> parsed = AssetId::Parse(id, problem)) {
        return GetTexture(*parsed);
    }
    Log::Error("\"{}\": expected a texture id, {}", id, problem);
    return _standInTexture;
}

} // namespace Engine
