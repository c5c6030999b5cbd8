/*
 * Gathers transformed copies of meshes in flat arrays and hands them over as one Mesh. Append may
 * run repeatedly, each time rebasing the part's indices; Build moves the arrays out and resets the
 * builder for the next mesh.
 */
#include "engine/render/MeshBuilder.h"

#include "engine/core/VectorMath.h"

#include <glm/gtc/matrix_inverse.hpp>

namespace Engine {

void MeshBuilder::Append(const Mesh& part, const Matrix4x4& transform, const Color& color) {
    // Taken before any push: with 24 vertices present, the part's index 2 becomes 26.
    const uint32_t first = static_cast<uint32_t>(_vertices.size());
    // Keeps normals perpendicular under uneven scale: scaling x by 2 multiplies a normal's x by
    // 0.5 before it is normalised.
    const glm::mat3 normalMatrix = glm::inverseTranspose(glm::mat3(transform));
    const bool mirrored = glm::determinant(glm::mat3(transform)) < 0.0f;
    const std::vector<Vector3>& normals = part.Normals();
    const std::vector<Vector2>& uvs = part.Uvs();
    for (size_t i = 0; i < part.Vertices().size(); ++i) {
        _vertices.push_back(Vector3(transform * Vector4(part.Vertices()[i], 1.0f)));
        // Missing normals and UVs are padded with zeros so the arrays stay equally long.
        _normals.push_back(i < normals.size() ? VectorMath::Normalize(normalMatrix * normals[i])
                                              : Vector3(0.0f));
        _uvs.push_back(i < uvs.size() ? uvs[i] : Vector2(0.0f));
        _colors.push_back(color);
    }
    const std::vector<uint32_t>& indices = part.Indices();
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        _indices.push_back(first + indices[i]);
        _indices.push_back(first + indices[mirrored ? i + 2 : i + 1]);
        _indices.push_back(first + indices[mirrored ? i + 1 : i + 2]);
    }
}

Mesh MeshBuilder::Build(std::string name) {
    Mesh mesh(std::move(name));
    mesh.SetVertices(std::move(_vertices));
    mesh.SetNormals(std::move(_normals));
    mesh.SetUvs(std::move(_uvs));
    mesh.SetColors(std::move(_colors));
    // Must follow SetVertices, whose count the indices are checked against.
    mesh.SetIndices(std::move(_indices));
    *this = MeshBuilder();
    return mesh;
}

} // namespace Engine
