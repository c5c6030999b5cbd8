/*
 * Builds each primitive shape and checks its geometry as a table of cases: triangle count,
 * bounding size, facing, normals, and for solid shapes that the surface has no holes. The table
 * feeds two suites, one over all the shapes and one over the closed ones alone. The hole check
 * first welds vertices by position, because one corner may be stored several times with different
 * normals or texture coordinates.
 */
#include "engine/render/MeshPrimitives.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <string>

namespace {

using Engine::Mesh;
using Engine::MeshPrimitives;
using Engine::Vector3;

// One shape with its expected results. `make` is a function, so the mesh is built inside the test;
// `size` is the full extent of the bounds, and `closed` selects the facing rule and the hole
// check.
struct Case {
    std::string name;
    std::function<Mesh()> make;
    int triangles;
    Vector3 size;
    bool closed;
};

void PrintTo(const Case& shape, std::ostream* out) {
    *out << shape.name;
}

/// Vertices at the same place share one id, so seams (repeated for texture or flat faces) join.
std::vector<int> WeldedIds(const Mesh& mesh) {
    std::map<std::tuple<long, long, long>, int> ids;
    std::vector<int> welded;
    for (const Vector3& v : mesh.Vertices()) {
        // Positions are rounded to steps of 0.0001, so 0.5 becomes 5000 and small float
        // differences at a seam still give the same key.
        const auto key =
            std::make_tuple(std::lround(v.x * 1e4f), std::lround(v.y * 1e4f), std::lround(v.z * 1e4f));
        // `emplace` keeps an existing entry, so a repeated position returns its first id, and a
        // new one takes the next number from 0 up.
        welded.push_back(ids.emplace(key, static_cast<int>(ids.size())).first->second);
    }
    return welded;
}

class MeshPrimitivesTest : public testing::TestWithParam<Case> {};
class ClosedMeshPrimitivesTest : public testing::TestWithParam<Case> {};

TEST_P(MeshPrimitivesTest, HasItsCountsSizeAndOutwardFaces) {
    const Case& shape = GetParam();
    const Mesh mesh = shape.make();
    EXPECT_EQ(mesh.TriangleCount(), shape.triangles);
    ASSERT_EQ(mesh.Normals().size(), mesh.Vertices().size());
    ASSERT_EQ(mesh.Uvs().size(), mesh.Vertices().size());
    const Vector3 size = mesh.GetBounds().Size();
    EXPECT_NEAR(size.x, shape.size.x, 1e-4f);
    EXPECT_NEAR(size.y, shape.size.y, 1e-4f);
    EXPECT_NEAR(size.z, shape.size.z, 1e-4f);

    const Vector3 centre = mesh.GetBounds().Center();
    const auto& v = mesh.Vertices();
    const auto& n = mesh.Normals();
    const auto& index = mesh.Indices();
    for (size_t i = 0; i < index.size(); i += 3) {
        const Vector3 a = v[index[i]];
        const Vector3 b = v[index[i + 1]];
        const Vector3 c = v[index[i + 2]];
        // The cross product points to the side from which a, b, c run counter-clockwise. Its
        // length is twice the triangle's area, so near zero means a collapsed triangle.
        const Vector3 face = glm::cross(b - a, c - a);
        ASSERT_GT(glm::length(face), 1e-8f) << "degenerate triangle " << i / 3;
        // Every shape is convex, so an outward face points away from the centre; flat ones face up.
        const Vector3 outward = shape.closed ? (a + b + c) / 3.0f - centre : Vector3(0, 1, 0);
        EXPECT_GT(glm::dot(face, outward), 0.0f) << "triangle " << i / 3 << " faces inward";
        for (size_t k = 0; k < 3; ++k) {
            // Only the sign matters here, so `face` need not be normalised; smooth normals may
            // lean away from the face but not past 90 degrees.
            EXPECT_GT(glm::dot(n[index[i + k]], face), 0.0f)
                << "normal against its face at triangle " << i / 3;
            EXPECT_NEAR(glm::length(n[index[i + k]]), 1.0f, 1e-4f);
        }
    }
}

// In a closed surface with consistent winding, two neighbouring triangles run along their common
// edge in opposite directions. Each directed edge must therefore occur once, and its reverse must
// exist.
TEST_P(ClosedMeshPrimitivesTest, HasEveryEdgeOnceEachWay) {
    const Case& shape = GetParam();
    const Mesh mesh = shape.make();
    const std::vector<int> id = WeldedIds(mesh);
    std::map<std::pair<int, int>, int> directed;
    const auto& index = mesh.Indices();
    for (size_t i = 0; i < index.size(); i += 3) {
        for (size_t k = 0; k < 3; ++k) {
            // The modulo closes the triangle: corners 0-1, 1-2, then 2-0.
            ++directed[{id[index[i + k]], id[index[i + (k + 1) % 3]]}];
        }
    }
    for (const auto& [edge, count] : directed) {
        EXPECT_EQ(count, 1) << "edge used twice the same way";
        EXPECT_EQ(directed.count({edge.second, edge.first}), 1u)
            << "edge " << edge.first << "-" << edge.second << " has no opposite: a hole";
    }
}

std::vector<Case> Shapes() {
    // The counts follow from the divisions. LowSphere has 6 sides and 4 bands: 6 triangles in each
    // pole band and 12 in each middle one make 36. Its x size is 2 * sin 60° because a hexagon
    // reaches the full radius on one axis only. RoundCapsule is as high as it is wide, so it has
    // no straight wall: two halves of 40 triangles make 80.
    return {Case{"Cube", [] { return MeshPrimitives::Cube(); }, 12, {1, 1, 1}, true},
            Case{"Box",
                 [] {
                     return MeshPrimitives::Cube({2, 0.5f, 3});
                 },
                 12,
                 {2, 0.5f, 3},
                 true},
            Case{"Sphere", [] { return MeshPrimitives::Sphere(); }, 16 * 7 * 2, {1, 1, 1}, true},
            Case{"LowSphere",
                 [] { return MeshPrimitives::Sphere(1.0f, 6, 4); },
                 6 * 3 * 2,
                 {2 * 0.8660254f, 2, 2},
                 true},
            Case{"Cylinder", [] { return MeshPrimitives::Cylinder(); }, 64, {1, 1, 1}, true},
            Case{"Cone", [] { return MeshPrimitives::Cone(0.5f, 2.0f, 8); }, 16, {1, 2, 1}, true},
            Case{"Capsule", [] { return MeshPrimitives::Capsule(); }, 16 * 4 * 4, {1, 2, 1}, true},
            Case{"RoundCapsule",
                 [] { return MeshPrimitives::Capsule(0.5f, 1.0f, 8, 3); },
                 8 * 10,
                 {1, 1, 1},
                 true},
            Case{"Plane",
                 [] {
                     // Three cells along each side make 9 cells of two triangles, 18.
                     return MeshPrimitives::Plane({10, 7}, 3);
                 },
                 18,
                 {10, 0, 7},
                 false},
            Case{"Disc", [] { return MeshPrimitives::Disc(1.0f, 12); }, 12, {2, 0, 2}, false}};
}

// Flat shapes are left out because their border edges have no opposite.
std::vector<Case> ClosedShapes() {
    std::vector<Case> closed;
    for (const Case& shape : Shapes()) {
        if (shape.closed) {
            closed.push_back(shape);
        }
    }
    return closed;
}

// The name becomes part of the test's name, so it must be unique and hold only letters, digits or
// underscores.
std::string NameOf(const testing::TestParamInfo<Case>& info) {
    return info.param.name;
}

INSTANTIATE_TEST_SUITE_P(All, MeshPrimitivesTest, testing::ValuesIn(Shapes()), NameOf);
INSTANTIATE_TEST_SUITE_P(Closed, ClosedMeshPrimitivesTest, testing::ValuesIn(ClosedShapes()), NameOf);

} // namespace
