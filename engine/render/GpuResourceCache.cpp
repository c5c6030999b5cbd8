/*
 * Keeps GL copies of meshes and images, keyed by object address and guarded by a weak pointer, so
 * that the cache never keeps its sources alive. A lookup compares the stored owner with the
 * caller's object and uploads on a mismatch; meshes also compare versions. GL objects of vanished
 * owners stay until Collect runs, until a new object at the same address takes them over, or until
 * the cache is destroyed.
 */
#include "engine/render/GpuResourceCache.h"

#include "engine/render/DrawList.h"

#include <vector>

namespace Engine {

namespace {

constexpr GLsizei VERTEX_FLOATS = 12; // position 3, normal 3, uv 2, colour 4

// Resets the names to 0, so that a later Upload into the same struct would generate new objects.
void FreeMesh(GpuMesh& gpu) {
    glDeleteVertexArrays(1, &gpu.vertexArray);
    glDeleteBuffers(1, &gpu.vertexBuffer);
    glDeleteBuffers(1, &gpu.indexBuffer);
    gpu = GpuMesh{};
}

} // namespace

GpuResourceCache::~GpuResourceCache() {
    for (auto& [mesh, entry] : _meshes) {
        FreeMesh(entry.gpu);
    }
    for (auto& [image, entry] : _textures) {
        glDeleteTextures(1, &entry.texture);
    }
}

// `mesh` must not be null. The returned reference survives later insertions, since unordered_map
// does not move its elements, but ends when Collect erases the entry.
const GpuMesh& GpuResourceCache::Mesh(const std::shared_ptr<Engine::Mesh>& mesh, int& uploads) {
    MeshEntry& entry = _meshes[mesh.get()];
    // A new mesh at the address of a freed one reads as expired or as another owner.
    const bool sameOwner = !entry.owner.expired() && entry.owner.lock() == mesh;
    if (!sameOwner || entry.version != mesh->Version()) {
        entry.owner = mesh;
        entry.version = mesh->Version();
        Upload(*mesh, entry.gpu);
        ++uploads;
    }
    return entry.gpu;
}

void GpuResourceCache::Upload(const Engine::Mesh& mesh, GpuMesh& gpu) {
    // Names are generated once and reused for each later upload, including one for a new mesh at
    // an old address; only the contents are replaced.
    if (gpu.vertexArray == 0) {
        glGenVertexArrays(1, &gpu.vertexArray);
        glGenBuffers(1, &gpu.vertexBuffer);
        glGenBuffers(1, &gpu.indexBuffer);
    }
    const size_t count = mesh.Vertices().size();
    std::vector<float> vertices(count * VERTEX_FLOATS);
    for (size_t i = 0; i < count; ++i) {
        float* v = &vertices[i * VERTEX_FLOATS];
        const Vector3& p = mesh.Vertices()[i];
        // Missing attributes get defaults per vertex (up normal, zero uv, white), so every mesh
        // shares one layout and a short array is never read past its end.
        const Vector3 n = i < mesh.Normals().size() ? mesh.Normals()[i] : VECTOR3_UP;
        const Vector2 uv = i < mesh.Uvs().size() ? mesh.Uvs()[i] : Vector2(0.0f);
        const Color c = i < mesh.Colors().size() ? mesh.Colors()[i] : Color(1.0f);
        const float values[VERTEX_FLOATS] = {p.x, p.y, p.z, n.x, n.y, n.z, uv.x, uv.y, c.x, c.y, c.z, c.w};
        std::copy(values, values + VERTEX_FLOATS, v);
    }
    // The vertex array must be bound first, because it records the index buffer binding and the
    // attribute settings that follow.
    glBindVertexArray(gpu.vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(float)), vertices.data(),
                 GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.Indices().size() * sizeof(uint32_t)),
                 mesh.Indices().data(), GL_STATIC_DRAW);
    gpu.indexCount = static_cast<GLsizei>(mesh.Indices().size());

    const GLsizei stride = VERTEX_FLOATS * sizeof(float);
    const GLint sizes[4] = {3, 3, 2, 4};
    size_t offset = 0;
    // Offsets run in floats: 0, 3, 6 and 8, which are bytes 0, 12, 24 and 32 of a 48-byte vertex.
    for (GLuint location = 0; location < 4; ++location) {
        glEnableVertexAttribArray(location);
        glVertexAttribPointer(location, sizes[location], GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(offset * sizeof(float)));
        offset += static_cast<size_t>(sizes[location]);
    }
    // Attributes 0 to 3 have already captured the vertex buffer through their pointers, so this
    // binding does not disturb them.
    glBindBuffer(GL_ARRAY_BUFFER, _instanceBuffer);
    for (GLuint location = 4; location <= 9; ++location) {
        glEnableVertexAttribArray(location);
        // A divisor of 1 advances the attribute once per instance instead of once per vertex.
        glVertexAttribDivisor(location, 1);
    }
    glBindVertexArray(0);
}

// Uploads an image once per owner. There is no version to compare, so later changes to the pixels
// of the same object are not picked up. An upload leaves the texture bound to the active unit; a
// cache hit binds nothing.
GLuint GpuResourceCache::Texture(const std::shared_ptr<const Image>& image) {
    if (!image || !image->IsValid()) {
        return 0;
    }
    TextureEntry& entry = _textures[image.get()];
    const bool sameOwner = !entry.owner.expired() && entry.owner.lock() == image;
    if (sameOwner) {
        return entry.texture;
    }
    if (entry.texture == 0) {
        glGenTextures(1, &entry.texture);
    }
    entry.owner = image;
    glBindTexture(GL_TEXTURE_2D, entry.texture);
    // Rows are tightly packed. If the context still had an alignment of 8, a 3-pixel row of 12
    // bytes would be read as 16.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image->width, image->height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 image->rgba.data());
    // Needs level 0 in place, and the minifying filter below needs the whole mipmap chain.
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    return entry.texture;
}

void GpuResourceCache::Collect() {
    for (auto it = _meshes.begin(); it != _meshes.end();) {
        if (it->second.owner.expired()) {
            FreeMesh(it->second.gpu);
            // erase returns the next entry, so the iterator is advanced only in the other branch.
            it = _meshes.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = _textures.begin(); it != _textures.end();) {
        if (it->second.owner.expired()) {
            glDeleteTextures(1, &it->second.texture);
            it = _textures.erase(it);
        } else {
            ++it;
        }
    }
}

} // namespace Engine
