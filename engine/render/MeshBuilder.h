#pragma once
// MeshBuilder: puts one mesh together from parts (primitives or other meshes), each placed by a
// transform and painted one vertex colour — how the asset baker poses figures and props, and how
// run-time builders (stairs, pyramids) can make theirs. Parts keep their own vertices, so flat
// faces stay flat. A transform that mirrors (negative determinant) flips the part's winding so its
// faces still point out. Not shared; any thread.
#include "engine/render/Mesh.h"

#include <string>

namespace Engine {

class MeshBuilder {
public:
    /// Adds `part` moved by `transform` (normals by its inverse transpose), every vertex `color`.
    void Append(const Mesh& part, const Matrix4x4& transform, const Color& color);
    /// Triangles added so far.
    int TriangleCount() const { return static_cast<int>(_indices.size() / 3); }
    /// The mesh of every part added, named `name`, bounds computed. The builder is left empty.
    Mesh Build(std::string name);

private:
    std::vector<Vector3> _vertices;
    std::vector<Vector3> _normals;
    std::vector<Vector2> _uvs;
    std::vector<Color> _colors;
    std::vector<uint32_t> _indices;
};

} // namespace Engine
