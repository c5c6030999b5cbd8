#pragma once
// GpuResourceCache: the GPU copies of meshes and images. A mesh is uploaded on its first draw and
// again when its Version() changes; an entry whose mesh or image no longer exists is freed by
// Collect(). Needs a current GL context for its whole life. Main thread only.
#include "engine/render/Image.h"
#include "engine/render/Mesh.h"

#include <epoxy/gl.h>

#include <memory>
#include <unordered_map>

namespace Engine {

struct GpuMesh {
    GLuint vertexArray = 0;
    GLuint vertexBuffer = 0;
    GLuint indexBuffer = 0;
    GLsizei indexCount = 0;
};

class GpuResourceCache {
public:
    /// Attribute locations 4–8 of every mesh's vertex array read per-instance data from
    /// `instanceBuffer` (the renderer points them at each batch).
    explicit GpuResourceCache(GLuint instanceBuffer) : _instanceBuffer(instanceBuffer) {}
    ~GpuResourceCache();
    GpuResourceCache(const GpuResourceCache&) = delete;
    GpuResourceCache& operator=(const GpuResourceCache&) = delete;

    /// The mesh on the GPU, uploaded now if new or changed (`uploads` counts it).
    const GpuMesh& Mesh(const std::shared_ptr<Engine::Mesh>& mesh, int& uploads);
    /// The image as a texture (0 for an invalid image).
    GLuint Texture(const std::shared_ptr<const Image>& image);
    /// Frees the GPU copies of meshes and images that are gone.
    void Collect();

private:
    struct MeshEntry {
        std::weak_ptr<Engine::Mesh> owner;
        uint64_t version = 0;
        GpuMesh gpu;
    };
    struct TextureEntry {
        std::weak_ptr<const Image> owner;
        GLuint texture = 0;
    };

    void Upload(const Engine::Mesh& mesh, GpuMesh& gpu);

    GLuint _instanceBuffer;
    std::unordered_map<const Engine::Mesh*, MeshEntry> _meshes;
    std::unordered_map<const Image*, TextureEntry> _textures;
};

} // namespace Engine
