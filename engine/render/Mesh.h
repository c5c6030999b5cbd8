#pragma once
// Mesh: triangles on the CPU — positions, normals, texture coordinates, vertex colours and
// indices — readable and writable at run time (stair and pyramid builders make meshes, effects
// read them). The renderer uploads a mesh when it first draws it and again whenever Version()
// has changed since, so code that edits a mesh calls MarkChanged() (the setters do).
// A mesh loaded from an asset is shared by every renderer that names the id. Main thread only.
#include "engine/core/MathTypes.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Engine {

struct Bounds {
    Vector3 min{0.0f};
    Vector3 max{0.0f};
    Vector3 Center() const { return (min + max) * 0.5f; }
    Vector3 Size() const { return max - min; }
};

class Mesh {
public:
    Mesh() = default;
    explicit Mesh(std::string name) : _name(std::move(name)) {}

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }

    const std::vector<Vector3>& Vertices() const { return _vertices; }
    const std::vector<Vector3>& Normals() const { return _normals; }
    const std::vector<Vector2>& Uvs() const { return _uvs; }
    /// Per-vertex colours (linear RGBA); empty means white.
    const std::vector<Color>& Colors() const { return _colors; }
    /// Triangle list, three indices per triangle.
    const std::vector<uint32_t>& Indices() const { return _indices; }

    void SetVertices(std::vector<Vector3> vertices);
    void SetNormals(std::vector<Vector3> normals);
    void SetUvs(std::vector<Vector2> uvs);
    void SetColors(std::vector<Color> colors);
    /// Indices must be below the vertex count; a bad list is refused with one error (false).
    bool SetIndices(std::vector<uint32_t> indices);

    /// Normals from the triangles (flat per face when vertices are not shared).
    void RecalculateNormals();
    void RecalculateBounds();
    const Bounds& GetBounds() const { return _bounds; }

    int VertexCount() const { return static_cast<int>(_vertices.size()); }
    int TriangleCount() const { return static_cast<int>(_indices.size() / 3); }

    /// Grows on every change; the renderer re-uploads when it differs from what it holds.
    uint64_t Version() const { return _version; }
    void MarkChanged() { ++_version; }

private:
    std::string _name;
    std::vector<Vector3> _vertices;
    std::vector<Vector3> _normals;
    std::vector<Vector2> _uvs;
    std::vector<Color> _colors;
    std::vector<uint32_t> _indices;
    Bounds _bounds;
    uint64_t _version = 1;
};

} // namespace Engine
