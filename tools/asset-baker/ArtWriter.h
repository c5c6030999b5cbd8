#pragma once
// ArtWriter: where the asset baker puts what it makes — meshes as glTF under `meshes/`, sounds as
// WAV under `audio/`, pictures as PNG under `textures/`, data assets as JSON at the root — inside
// one output directory (the second asset root of a build). Files are written only when their
// bytes change, so a re-run leaves unchanged files (and their
// times) alone. Counts what it wrote for the baker's summary. Not shared.
#include "engine/render/Image.h"
#include "engine/render/Mesh.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <filesystem>
#include <string>

namespace Baker {

class ArtWriter {
public:
    explicit ArtWriter(std::filesystem::path root) : _root(std::move(root)) {}

    /// Writes `mesh` as `meshes/<path>.gltf`; `path` is the id's path ("figures/Default/run_a_00").
    void WriteMesh(const std::string& path, const Engine::Mesh& mesh);
    /// Writes the WAV file `bytes` as `audio/<path>.wav`; `path` is the id's path ("sfx/coin").
    void WriteSound(const std::string& path, const std::string& bytes);
    /// Writes `image` as `textures/<path>.png` (the file of `sprite:<path>` and `texture:<path>`).
    void WriteImage(const std::string& path, const Engine::Image& image);
    /// Writes `document` as `<path>.json` (keys sorted, two-space indent).
    void WriteData(const std::string& path, const nlohmann::json& document);

    const std::filesystem::path& Root() const { return _root; }
    int FileCount() const { return _files; }
    uint64_t ByteCount() const { return _bytes; }
    int TriangleCount() const { return _triangles; }
    /// True when every file could be written.
    bool Ok() const { return _ok; }

private:
    void Write(const std::filesystem::path& relative, const std::string& bytes);

    std::filesystem::path _root;
    int _files = 0;
    uint64_t _bytes = 0;
    int _triangles = 0;
    bool _ok = true;
};

} // namespace Baker
