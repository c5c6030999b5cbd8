/*
 * Holds the vertex arrays and the triangle list, and bumps the version at each accepted change to
 * them so the renderer can tell that its copy is stale. Vertices go in first: SetIndices checks
 * against their count, and both Recalculate methods read them.
 */
#include "engine/render/Mesh.h"

#include "engine/core/Log.h"
#include "engine/core/VectorMath.h"

#include <algorithm>

namespace Engine {

void Mesh::SetVertices(std::vector<Vector3> vertices) {
    _vertices = std::move(vertices);
    RecalculateBounds();
    MarkChanged();
}

void Mesh::SetNormals(std::vector<Vector3> normals) {
    _normals = std::move(normals);
    MarkChanged();
}

void Mesh::SetUvs(std::vector<Vector2> uvs) {
    _uvs = std::move(uvs);
    MarkChanged();
}

void Mesh::SetColors(std::vector<Color> colors) {
    _colors = std::move(colors);
    MarkChanged();
}

bool Mesh::SetIndices(std::vector<uint32_t> indices) {
    const size_t count = _vertices.size();
    // With 4 vertices, {0, 1, 2} passes, while {0, 1, 4} or {0, 1} is refused and the old indices
    // and version stay.
    if (indices.size() % 3 != 0 ||
        std::any_of(indices.begin(), indices.end(), [count](uint32_t index) { return index >= count; })) {
        Log::Error("Mesh '{}': indices must come in threes and stay below the vertex count {}", _name, count);
        return false;
    }
    _indices = std::move(indices);
    MarkChanged();
    return true;
}

void Mesh::RecalculateNormals() {
    std::vector<Vector3> normals(_vertices.size(), Vector3(0.0f));
    for (size_t i = 0; i + 2 < _indices.size(); i += 3) {
        const Vector3& a = _vertices[_indices[i]];
        const Vector3& b = _vertices[_indices[i + 1]];
        const Vector3& c = _vertices[_indices[i + 2]];
        // The cross product is as long as twice the triangle's area, so at a shared vertex larger
        // faces pull the normal more. Normalising here would weigh all faces equally.
        const Vector3 face = glm::cross(b - a, c - a);
        for (size_t k = 0; k < 3; ++k) {
            normals[_indices[i + k]] += face;
        }
    }
    for (Vector3& normal : normals) {
        normal = VectorMath::Normalize(normal);
    }
    _normals = std::move(normals);
    MarkChanged();
}

void Mesh::RecalculateBounds() {
    if (_vertices.empty()) {
        _bounds = Bounds{};
        return;
    }
    // Seeded from a real vertex; starting at zero would stretch the box to the origin.
    Bounds bounds{_vertices.front(), _vertices.front()};
    for (const Vector3& vertex : _vertices) {
        bounds.min = glm::min(bounds.min, vertex);
        bounds.max = glm::max(bounds.max, vertex);
    }
    _bounds = bounds;
}

} // namespace Engine
