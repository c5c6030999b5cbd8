/*
 * Builds low-poly meshes by stamping scaled, placed and coloured copies of a few unit shapes into
 * one builder. The box, ball and wedge shapes are made once in the constructor, while tubes and
 * spikes are made on first use for each side count and kept. Parts gather in the builder until
 * Build turns them into a mesh, so one kit can make many meshes in turn.
 */
#include "PartKit.h"

#include "engine/render/MeshPrimitives.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <map>
#include <tuple>

namespace Baker {
namespace {

using Engine::Mesh;
using Engine::MeshPrimitives;

/// A unit wedge, flat-shaded from its five faces: bottom, the high end at +z, the slope rising
/// from the -z bottom edge to the +z top edge, and two triangular sides.
Mesh MakeWedge() {
    // Corners: bottom at y = -0.5, the high edge at z = +0.5, y = +0.5.
    const Vector3 a(-0.5f, -0.5f, -0.5f), b(0.5f, -0.5f, -0.5f), c(0.5f, -0.5f, 0.5f), d(-0.5f, -0.5f, 0.5f);
    const Vector3 e(-0.5f, 0.5f, 0.5f), f(0.5f, 0.5f, 0.5f);
    std::vector<Vector3> vertices;
    std::vector<uint32_t> indices;
    // Every face gets its own vertices, so RecalculateNormals has nothing to average across an
    // edge and the shading stays flat. Corners are fanned from the first: four give (0, 1, 2) and
    // (0, 2, 3), three give one triangle. List them counter-clockwise as seen from outside, or the
    // normal points inward.
    const auto face = [&](std::initializer_list<Vector3> corners) {
        const uint32_t first = static_cast<uint32_t>(vertices.size());
        vertices.insert(vertices.end(), corners);
        for (uint32_t i = 1; i + 1 < corners.size(); ++i) {
            indices.insert(indices.end(), {first, first + i, first + i + 1});
        }
    };
    face({a, b, c, d}); // bottom, seen from below
    face({d, c, f, e}); // high end (+z)
    face({a, e, f, b}); // slope
    face({a, d, e});    // left side (-x)
    face({b, f, c});    // right side (+x)
    Mesh wedge("Wedge");
    wedge.SetVertices(std::move(vertices));
    wedge.SetIndices(std::move(indices));
    wedge.RecalculateNormals();
    return wedge;
}

} // namespace

PartKit::PartKit()
    : _cube(MeshPrimitives::Cube()), _ball(MeshPrimitives::Sphere(1.0f, 8, 5)), _wedge(MakeWedge()) {}

// The key is the side count alone, so `cone` must always be the same for a given map. The returned
// reference stays valid as other counts are added, since std::map does not move its elements.
const Mesh& PartKit::Cached(std::map<int, Mesh>& shapes, int sides, bool cone) {
    auto found = shapes.find(sides);
    if (found == shapes.end()) {
        found = shapes
                    .emplace(sides, cone ? MeshPrimitives::Cone(1.0f, 1.0f, sides)
                                         : MeshPrimitives::Cylinder(1.0f, 1.0f, sides))
                    .first;
    }
    return found->second;
}

Matrix4x4 T(Vector3 offset) {
    return glm::translate(Matrix4x4(1.0f), offset);
}

Matrix4x4 R(float degrees, Vector3 axis) {
    return glm::rotate(Matrix4x4(1.0f), glm::radians(degrees), axis);
}

Matrix4x4 S(Vector3 scale) {
    return glm::scale(Matrix4x4(1.0f), scale);
}

// Read right to left: scale about the shape's own centre, move to `centre`, then apply the joint's
// frame. With size 2 and centre 3 a cube corner goes 0.5, 1, 4; with T and S swapped it would land
// at 7.
void PartKit::Box(const Matrix4x4& frame, Vector3 centre, Vector3 size, const Color& color) {
    _builder.Append(_cube, frame * T(centre) * S(size), color);
}

void PartKit::Ball(const Matrix4x4& frame, Vector3 centre, float radius, const Color& color, Vector3 scale) {
    _builder.Append(_ball, frame * T(centre) * S(scale * radius), color);
}

void PartKit::Tube(const Matrix4x4& frame, Vector3 centre, float radius, float height, const Color& color,
                   int sides) {
    _builder.Append(Cached(_tubes, sides, false), frame * T(centre) * S({radius, height, radius}), color);
}

void PartKit::Spike(const Matrix4x4& frame, Vector3 centre, float radius, float height, const Color& color,
                    int sides) {
    _builder.Append(Cached(_spikes, sides, true), frame * T(centre) * S({radius, height, radius}), color);
}

void PartKit::Wedge(const Matrix4x4& frame, Vector3 centre, Vector3 size, const Color& color) {
    _builder.Append(_wedge, frame * T(centre) * S(size), color);
}

Engine::Mesh PartKit::Build(std::string name, bool standOnGround) {
    Engine::Mesh mesh = _builder.Build(std::move(name));
    if (standOnGround && mesh.VertexCount() > 0) {
        // A lowest point at -0.2 gives a lift of 0.2, and one above the ground gives a negative
        // lift. An empty mesh has no lowest point, hence the guard. A plain shift leaves the
        // normals correct.
        const float lift = -mesh.GetBounds().min.y;
        std::vector<Vector3> vertices = mesh.Vertices();
        for (Vector3& v : vertices) {
            v.y += lift;
        }
        mesh.SetVertices(std::move(vertices));
    }
    mesh.SetUvs({});
    return mesh;
}

} // namespace Baker
