/*
 * Turns meshes, sounds, pictures and JSON into bytes with a relative path, and passes them all to
 * Write, which alone touches the disk and keeps the file and byte totals. A failed write clears
 * the success flag for good but does not stop the bake, so Ok() is meaningful once the last file
 * is done.
 */
#include "ArtWriter.h"

#include "engine/render/GltfWriter.h"
#include "engine/render/PngWriter.h"

#include <fstream>
#include <iostream>
#include <iterator>
#include <system_error>

namespace Baker {

void ArtWriter::WriteMesh(const std::string& path, const Engine::Mesh& mesh) {
    _triangles += mesh.TriangleCount();
    Write(std::filesystem::path("meshes") / (path + ".gltf"),
          Engine::GltfWriter::Write(mesh, "vornly asset-baker"));
}

void ArtWriter::WriteSound(const std::string& path, const std::string& bytes) {
    Write(std::filesystem::path("audio") / (path + ".wav"), bytes);
}

void ArtWriter::WriteImage(const std::string& path, const Engine::Image& image) {
    Write(std::filesystem::path("textures") / (path + ".png"), Engine::PngWriter::Encode(image));
}

void ArtWriter::WriteData(const std::string& path, const nlohmann::json& document) {
    Write(path + ".json", document.dump(2) + "\n");
}

void ArtWriter::Write(const std::filesystem::path& relative, const std::string& bytes) {
    const std::filesystem::path file = _root / relative;
    // Counted before the comparison, so a re-run that changes nothing reports the same totals.
    ++_files;
    _bytes += bytes.size();
    {
        std::ifstream existing(file, std::ios::binary);
        if (existing) {
            const std::string old((std::istreambuf_iterator<char>(existing)),
                                  std::istreambuf_iterator<char>());
            if (old == bytes) {
                return;
            }
        }
    }
    std::error_code error;
    // The error code keeps this from throwing; a directory that could not be made shows up as a
    // failed stream below.
    std::filesystem::create_directories(file.parent_path(), error);
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) {
        std::cerr << "asset-baker: cannot write " << file.string() << '\n';
        _ok = false;
    }
}

} // namespace Baker
