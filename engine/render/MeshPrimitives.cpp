/*
 * Generates basic solids and flat shapes centred on the origin, with normals, texture coordinates
 * and winding that agrees with the normals. Shapes that take counts clamp them first, then fill a
 * local Builder and turn it into a Mesh. The round solids describe their outline as a
 * bottom-to-top profile that Lathe sweeps about the Y axis; Cap closes the flat ends and is also
 * the whole of the disc. Cube and Plane place their quads directly.
 */
#include "engine/render/MeshPrimitives.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Engine {
namespace {

constexpr float TAU = 2.0f * std::numbers::pi_v<float>;

/// Collects vertices and triangles; triangles are given counter-clockwise seen from outside.
struct Builder {
    std::vector<Vector3> vertices;
    std::vector<Vector3> normals;
    std::vector<Vector2> uvs;
    std::vector<uint32_t> indices;

    // Nothing is merged: equal positions with different normals or UVs stay separate vertices,
    // each with the index returned here.
    uint32_t Vertex(Vector3 position, Vector3 normal, Vector2 uv) {
        vertices.push_back(position);
        normals.push_back(normal);
        uvs.push_back(uv);
        return static_cast<uint32_t>(vertices.size() - 1);
    }
    void Triangle(uint32_t a, uint32_t b, uint32_t c) { indices.insert(indices.end(), {a, b, c}); }
    /// A quad a-b-c-d counter-clockwise seen from outside.
    void Quad(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
        Triangle(a, b, c);
        Triangle(a, c, d);
    }

    /// A flat disc of `radius` at height `y`, facing +Y (up) or -Y.
    void Cap(float radius, float y, int segments, bool up) {
        const Vector3 normal(0.0f, up ? 1.0f : -1.0f, 0.0f);
        // A cap adds its own vertices and never reuses those of a side wall, so the rim keeps a
        // hard edge in the shading.
        const uint32_t centre = Vertex({0.0f, y, 0.0f}, normal, {0.5f, 0.5f});
        const uint32_t first = static_cast<uint32_t>(vertices.size());
        for (int i = 0; i < segments; ++i) {
            const float angle = TAU * static_cast<float>(i) / static_cast<float>(segments);
            const float x = std::sin(angle);
            const float z = std::cos(angle);
            // Maps the disc onto the circle inscribed in the texture square: angle 0 gives UV
            // (0.5, 1), a quarter turn (1, 0.5).
            Vertex({x * radius, y, z * radius}, normal, {0.5f + 0.5f * x, 0.5f + 0.5f * z});
        }
        for (int i = 0; i < segments; ++i) {
            const uint32_t a = first + static_cast<uint32_t>(i);
            // The last segment wraps to the first rim vertex: with 8 segments, i = 7 joins 7 to 0.
            // No seam column is needed because these UVs do not wrap round.
            const uint32_t b = first + static_cast<uint32_t>((i + 1) % segments);
            // Angles grow from +Z towards +X, which is clockwise seen from above.
            if (up) {
                Triangle(centre, a, b);
            } else {
                Triangle(centre, b, a);
            }
        }
    }

    Mesh Build(const char* name) {
        Mesh mesh(name);
        mesh.SetVertices(std::move(vertices));
        mesh.SetNormals(std::move(normals));
        mesh.SetUvs(std::move(uvs));
        mesh.SetIndices(std::move(indices));
        return mesh;
    }
};

/// Rings of vertices round the Y axis, one ring per entry of `profile` (x = radius, y = height),
/// from the bottom up, with normals from `normal` (x = outward, y = up) and a seam column
/// repeated for the texture. Adjacent rings are joined by quads.
void Lathe(Builder& builder, const std::vector<Vector2>& profile, const std::vector<Vector2>& normal,
           int segments) {
    const uint32_t first = static_cast<uint32_t>(builder.vertices.size());
    const uint32_t columns = static_cast<uint32_t>(segments + 1);
    for (size_t ring = 0; ring < profile.size(); ++ring) {
        for (int i = 0; i <= segments; ++i) {
            // The modulo gives the seam column exactly the position of column 0, leaving no crack
            // from rounding. With 4 segments, column 4 repeats angle 0 but has u = 1 instead of 0.
            const float angle = TAU * static_cast<float>(i % segments) / static_cast<float>(segments);
            const float x = std::sin(angle);
            const float z = std::cos(angle);
            // v steps evenly per ring, not by height. The profile needs at least two entries, or
            // the divisor is zero.
            builder.Vertex({x * profile[ring].x, profile[ring].y, z * profile[ring].x},
                           {x * normal[ring].x, normal[ring].y, z * normal[ring].x},
                           {static_cast<float>(i) / static_cast<float>(segments),
                            static_cast<float>(ring) / static_cast<float>(profile.size() - 1)});
        }
    }
    for (uint32_t ring = 0; ring + 1 < profile.size(); ++ring) {
        for (uint32_t i = 0; i < static_cast<uint32_t>(segments); ++i) {
            // With 4 segments a ring takes 5 vertices, so ring 1, i = 2 gives a = 7, b = 8, c =
            // 13, d = 12, each plus first.
            const uint32_t a = first + ring * columns + i;
            const uint32_t b = a + 1;
            const uint32_t c = b + columns;
            const uint32_t d = a + columns;
            // Seen from outside, a (here), b (next angle), c (above b), d (above a) run
            // counter-clockwise. At a pole two corners meet and the quad is one triangle.
            if (profile[ring].x == 0.0f) {
                // Bottom pole: a and b coincide. The test is exact, so callers must pass a true
                // zero radius there.
                builder.Triangle(a, c, d);
            } else if (profile[ring + 1].x == 0.0f) {
                builder.Triangle(a, b, c);
            } else {
                builder.Quad(a, b, c, d);
            }
        }
    }
}

} // namespace

Mesh MeshPrimitives::Cube(Vector3 size) {
    Builder builder;
    const Vector3 h = size * 0.5f;
    // Each face: its normal and two in-plane axes u, v with u x v = normal.
    const Vector3 faces[6][3] = {
        {{1, 0, 0}, {0, 0, -1}, {0, 1, 0}}, {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
        {{0, 1, 0}, {1, 0, 0}, {0, 0, -1}}, {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
        {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},  {{0, 0, -1}, {-1, 0, 0}, {0, 1, 0}},
    };
    for (const auto& face : faces) {
        const Vector3 n = face[0];
        const Vector3 u = face[1];
        const Vector3 v = face[2];
        const auto corner = [&](float su, float sv) {
            // Scaling by h acts per axis. For size (2, 4, 6) the +X face's first corner is (1, -1,
            // 1) times (1, 2, 3), that is (1, -2, 3).
            return builder.Vertex((n + u * su + v * sv) * h, n, {0.5f + 0.5f * su, 0.5f + 0.5f * sv});
        };
        // Four fresh vertices per face, 24 in all, so each face keeps its own normal and full UV
        // square.
        const uint32_t a = corner(-1, -1);
        const uint32_t b = corner(1, -1);
        const uint32_t c = corner(1, 1);
        const uint32_t d = corner(-1, 1);
        builder.Quad(a, b, c, d);
    }
    return builder.Build("Cube");
}

Mesh MeshPrimitives::Sphere(float radius, int segments, int rings) {
    // Three segments and two rings are the least that enclose a volume: two poles and one equator.
    segments = std::max(segments, 3);
    rings = std::max(rings, 2);
    std::vector<Vector2> profile;
    std::vector<Vector2> normal;
    for (int ring = 0; ring <= rings; ++ring) {
        const float angle = std::numbers::pi_v<float> * static_cast<float>(ring) / static_cast<float>(rings);
        // The sine of a float pi is not exactly zero, and Lathe recognises a pole only by a radius
        // of exactly 0.
        const float s = ring == 0 || ring == rings ? 0.0f : std::sin(angle);
        // Negated so ring 0 is the bottom; at ring 1 of 4, s is about 0.71 and c about -0.71.
        const float c = -std::cos(angle);
        profile.emplace_back(s * radius, c * radius);
        normal.emplace_back(s, c);
    }
    Builder builder;
    Lathe(builder, profile, normal, segments);
    return builder.Build("Sphere");
}

Mesh MeshPrimitives::Cylinder(float radius, float height, int segments) {
    segments = std::max(segments, 3);
    Builder builder;
    const float h = height * 0.5f;
    Lathe(builder, {{radius, -h}, {radius, h}}, {{1.0f, 0.0f}, {1.0f, 0.0f}}, segments);
    builder.Cap(radius, h, segments, true);
    builder.Cap(radius, -h, segments, false);
    return builder.Build("Cylinder");
}

Mesh MeshPrimitives::Cone(float radius, float height, int segments) {
    segments = std::max(segments, 3);
    Builder builder;
    const float h = height * 0.5f;
    const float slant = std::sqrt(radius * radius + height * height);
    // Perpendicular to the slope from (radius, -h) to (0, h). Radius 3 and height 4 give slant 5
    // and side (0.8, 0.6), whose dot product with (-3, 4) is 0.
    const Vector2 side(height / slant, radius / slant);
    Lathe(builder, {{radius, -h}, {0.0f, h}}, {side, side}, segments);
    builder.Cap(radius, -h, segments, false);
    return builder.Build("Cone");
}

Mesh MeshPrimitives::Capsule(float radius, float height, int segments, int rings) {
    segments = std::max(segments, 3);
    rings = std::max(rings, 2);
    // Half the straight part's length, since height includes both domes. Height 3 and radius 0.5
    // give 1; a height of two radii or less gives 0, and the result is a sphere.
    const float middle = std::max(height * 0.5f - radius, 0.0f);
    std::vector<Vector2> profile;
    std::vector<Vector2> normal;
    const auto add = [&](int ring, float offset) {
        const float angle =
            0.5f * std::numbers::pi_v<float> * static_cast<float>(ring) / static_cast<float>(rings);
        const float s = ring == 0 ? 0.0f : std::sin(angle);
        const float c = -std::cos(angle);
        profile.emplace_back(s * radius, c * radius + offset);
        normal.emplace_back(s, c);
    };
    for (int ring = 0; ring <= rings; ++ring) {
        // Runs from the bottom pole to the equator; the next loop counts down from the equator to
        // the top pole, keeping the profile bottom-up as Lathe needs.
        add(ring, -middle);
    }
    // Without a straight middle the equator is already there; repeating it would add a band of
    // zero height.
    for (int ring = middle > 0.0f ? rings : rings - 1; ring >= 0; --ring) {
        const float angle =
            0.5f * std::numbers::pi_v<float> * static_cast<float>(ring) / static_cast<float>(rings);
        const float s = ring == 0 ? 0.0f : std::sin(angle);
        const float c = std::cos(angle);
        // With a straight middle, the first pass repeats the equator at +middle, and the two equal
        // rings form the wall. With rings = 2 the profile then has 6 entries, or 5 without a
        // middle.
        profile.emplace_back(s * radius, c * radius + middle);
        normal.emplace_back(s, c);
    }
    Builder builder;
    Lathe(builder, profile, normal, segments);
    return builder.Build("Capsule");
}

Mesh MeshPrimitives::Plane(Vector2 size, int subdivisions) {
    subdivisions = std::max(subdivisions, 1);
    Builder builder;
    const uint32_t columns = static_cast<uint32_t>(subdivisions + 1);
    for (int row = 0; row <= subdivisions; ++row) {
        for (int column = 0; column <= subdivisions; ++column) {
            const float u = static_cast<float>(column) / static_cast<float>(subdivisions);
            const float v = static_cast<float>(row) / static_cast<float>(subdivisions);
            builder.Vertex({(u - 0.5f) * size.x, 0.0f, (0.5f - v) * size.y}, {0.0f, 1.0f, 0.0f}, {u, v});
        }
    }
    for (uint32_t row = 0; row < static_cast<uint32_t>(subdivisions); ++row) {
        for (uint32_t column = 0; column < static_cast<uint32_t>(subdivisions); ++column) {
            const uint32_t a = row * columns + column; // near left (+z, -x)
            // With 2 subdivisions, row 1, column 0 gives 3, 4, 7, 6, which runs counter-clockwise
            // seen from above.
            builder.Quad(a, a + 1, a + 1 + columns, a + columns);
        }
    }
    return builder.Build("Plane");
}

Mesh MeshPrimitives::Disc(float radius, int segments) {
    Builder builder;
    builder.Cap(radius, 0.0f, std::max(segments, 3), true);
    return builder.Build("Disc");
}

} // namespace Engine
