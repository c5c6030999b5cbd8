/*
 * Checks Narrowphase on bare shapes, with no world, bodies or steps. Small builders fill a
 * WorldShape, and tables of named cases feed two parameterised tests, one for the contact between
 * two shapes and one for the entry point of a ray. Expected values are worked out by hand from the
 * geometry, so a changed size or position in a case needs its separation, distance and normal
 * worked out again. Situations that do not fit the tables, such as coincident centres, have tests
 * of their own.
 */
#include "engine/physics/Narrowphase.h"

#include "engine/core/Rotation.h"

#include <gtest/gtest.h>

using Engine::Narrowphase;
using Engine::ShapeType;
using Engine::Vector3;
using Engine::WorldShape;

namespace {

WorldShape Sphere(const Vector3& centre, float radius) {
    WorldShape shape;
    shape.type = ShapeType::Sphere;
    shape.center = centre;
    shape.radius = radius;
    return shape;
}

// halfSegment runs from the centre to one end of the core line, and the radius comes on top: half
// segment 1 and radius 0.5 reach 1.5 from the centre.
WorldShape Capsule(const Vector3& centre, const Vector3& halfSegment, float radius) {
    WorldShape shape = Sphere(centre, radius);
    shape.type = ShapeType::Capsule;
    shape.halfSegment = halfSegment;
    return shape;
}

// The half extents are measured along the turned axes, not the world's. Yaw turns about Y, so
// axes[1] stays upright.
WorldShape Box(const Vector3& centre, const Vector3& halfExtents, float yawDegrees = 0.0f) {
    WorldShape shape;
    shape.type = ShapeType::Box;
    shape.center = centre;
    shape.halfExtents = halfExtents;
    const Engine::Quaternion turn = Engine::Rotation::Euler(0.0f, yawDegrees, 0.0f);
    shape.axes[0] = turn * Vector3(1.0f, 0.0f, 0.0f);
    shape.axes[1] = turn * Vector3(0.0f, 1.0f, 0.0f);
    shape.axes[2] = turn * Vector3(0.0f, 0.0f, 1.0f);
    return shape;
}

struct PairCase {
    const char* name;
    WorldShape a;
    WorldShape b;
    // Distance between the surfaces, negative by the depth when the shapes overlap.
    float separation;
    Vector3 normal; // from a toward b
};

// The case's name in gtest's messages (instead of the bytes of the struct).
void PrintTo(const PairCase& value, std::ostream* out) {
    *out << value.name;
}

class NarrowphasePairTest : public testing::TestWithParam<PairCase> {};

TEST_P(NarrowphasePairTest, SeparationAndNormal) {
    const PairCase& pair = GetParam();
    const Narrowphase::Contact contact = Narrowphase::Collide(pair.a, pair.b);
    EXPECT_NEAR(contact.separation, pair.separation, 1e-4f);
    // The length of the difference tests direction and unit length together, so a flipped or
    // unnormalised normal fails as well.
    EXPECT_NEAR(glm::length(contact.normal - pair.normal), 0.0f, 1e-3f)
        << contact.normal.x << " " << contact.normal.y << " " << contact.normal.z;
    // Swapped, the same separation and the opposite normal.
    const Narrowphase::Contact swapped = Narrowphase::Collide(pair.b, pair.a);
    EXPECT_NEAR(swapped.separation, pair.separation, 1e-4f);
    // Opposite normals cancel, so the sum is compared with zero where the check above uses the
    // difference.
    EXPECT_NEAR(glm::length(swapped.normal + pair.normal), 0.0f, 1e-3f);
}

// Both components of a unit vector at 45 degrees, 1/√2.
const float DIAGONAL = 0.70710678f;

INSTANTIATE_TEST_SUITE_P(
    Physics, NarrowphasePairTest,
    testing::Values(
        PairCase{"SpheresApart", Sphere({0, 0, 0}, 0.25f), Sphere({1, 0, 0}, 0.25f), 0.5f, {1, 0, 0}},
        PairCase{"SpheresOverlap", Sphere({0, 0, 0}, 0.25f), Sphere({0, 0.4f, 0}, 0.25f), -0.1f, {0, 1, 0}},
        PairCase{
            "SphereOnBoxFace", Sphere({0, 0.6f, 0}, 0.25f), Box({0, 0, 0}, {1, 0.5f, 1}), -0.15f, {0, -1, 0}},
        PairCase{"SphereNearBoxEdge",
                 Sphere({1.5f, 1.0f, 0}, 0.25f),
                 Box({0, 0, 0}, {1, 0.5f, 1}),
                 0.70710678f - 0.25f,
                 {-DIAGONAL, -DIAGONAL, 0}},
        PairCase{"SphereCentreInsideBox",
                 Sphere({0.8f, 0, 0}, 0.25f),
                 Box({0, 0, 0}, {1, 0.5f, 1}),
                 -0.45f,
                 {-1, 0, 0}},
        PairCase{"SphereTurnedBox",
                 Sphere({0, 0, 2}, 0.5f),
                 Box({0, 0, 0}, {1, 1, 1}, 45.0f),
                 2.0f - 1.41421356f - 0.5f,
                 {0, 0, -1}},
        PairCase{"SphereCapsuleSide",
                 Sphere({0.5f, 0.3f, 0}, 0.25f),
                 Capsule({0, 0, 0}, {0, 1, 0}, 0.2f),
                 0.05f,
                 {-1, 0, 0}},
        PairCase{"SphereCapsuleCap",
                 Sphere({0, 1.6f, 0}, 0.25f),
                 Capsule({0, 0, 0}, {0, 1, 0}, 0.2f),
                 0.15f,
                 {0, -1, 0}},
        PairCase{"CapsulesCrossed",
                 Capsule({0, 0, 0}, {1, 0, 0}, 0.2f),
                 Capsule({0, 0.3f, 0}, {0, 0, 1}, 0.2f),
                 -0.1f,
                 {0, 1, 0}},
        PairCase{"CapsuleLyingOnBox",
                 Capsule({0, 0.7f, 0}, {0.5f, 0, 0}, 0.25f),
                 Box({0, 0, 0}, {1, 0.5f, 1}),
                 -0.05f,
                 {0, -1, 0}},
        PairCase{"CapsuleStandingInBox",
                 Capsule({0, 0.5f, 0}, {0, 0.5f, 0}, 0.25f),
                 Box({0, 0, 0}, {1, 0.5f, 1}),
                 -0.25f - 0.5f,
                 {0, -1, 0}},
        PairCase{"BoxesApart", Box({0, 0, 0}, {1, 1, 1}), Box({3, 0.2f, 0}, {1, 1, 1}), 1.0f, {1, 0, 0}},
        PairCase{"BoxesOverlap",
                 Box({0, 0, 0}, {1, 1, 1}),
                 Box({0, 1.8f, 0}, {1, 1, 1}, 30.0f),
                 -0.2f,
                 {0, 1, 0}}),
    [](const testing::TestParamInfo<PairCase>& info) { return std::string(info.param.name); });

// With no line between the centres there is no direction to derive, so up is the agreed answer.
// This pair cannot join the table, because swapping two equal shapes cannot turn the normal round.
TEST(NarrowphaseTest, CoincidentCentresPushUpward) {
    const Narrowphase::Contact contact =
        Narrowphase::Collide(Sphere({1, 2, 3}, 0.25f), Sphere({1, 2, 3}, 0.25f));
    EXPECT_NEAR(contact.separation, -0.5f, 1e-6f);
    EXPECT_EQ(contact.normal, Vector3(0, 1, 0));
}

TEST(NarrowphaseTest, RayMeetsATurnedBoxOnItsFace) {
    const WorldShape box = Box({0, 0, 3}, {1, 1, 1}, 45.0f);
    float distance = 0.0f;
    Vector3 normal(0.0f);
    // The ray is built from the box's own axes: it starts 5 before the centre and meets the face 1
    // before it, hence distance 4. The 0.3 sideways stays within the half extent of 1 and does not
    // change the distance.
    ASSERT_TRUE(Narrowphase::Raycast(box, box.center - box.axes[0] * 5.0f + box.axes[2] * 0.3f, box.axes[0],
                                     10.0f, distance, normal));
    EXPECT_NEAR(distance, 4.0f, 1e-4f);
    EXPECT_NEAR(glm::length(normal + box.axes[0]), 0.0f, 1e-4f);
}

TEST(NarrowphaseTest, ContactPointLiesBetweenTheSurfaces) {
    const Narrowphase::Contact contact =
        Narrowphase::Collide(Sphere({0, 0.6f, 0}, 0.25f), Box({0, 0, 0}, {1, 0.5f, 1}));
    // The sphere's lowest point is 0.35 and the box's top is 0.5, so the point halfway through the
    // overlap is 0.425.
    EXPECT_NEAR(contact.point.y, 0.5f - 0.075f, 1e-4f);
}

// distance and normal are compared only when hits is true, so the missing cases fill them with
// zeros.
struct RayCase {
    const char* name;
    WorldShape shape;
    Vector3 origin;
    Vector3 direction;
    bool hits;
    float distance;
    Vector3 normal;
};

// The case's name in gtest's messages (instead of the bytes of the struct).
void PrintTo(const RayCase& value, std::ostream* out) {
    *out << value.name;
}

class NarrowphaseRayTest : public testing::TestWithParam<RayCase> {};

TEST_P(NarrowphaseRayTest, EntryDistanceAndNormal) {
    const RayCase& ray = GetParam();
    float distance = -1.0f;
    Vector3 normal(0.0f);
    // The direction is normalised so that the distance comes out in world units, with 10 as the
    // longest reach.
    const bool hit =
        Narrowphase::Raycast(ray.shape, ray.origin, glm::normalize(ray.direction), 10.0f, distance, normal);
    // Stops here on a wrong answer, before the distance and normal of a ray that should have
    // missed are judged.
    ASSERT_EQ(hit, ray.hits);
    if (hit) {
        EXPECT_NEAR(distance, ray.distance, 1e-4f);
        EXPECT_NEAR(glm::length(normal - ray.normal), 0.0f, 1e-3f);
    }
}

// A ray that starts inside a shape counts as a miss for all three shapes. SphereTooFar would enter
// at 15 - 1 = 14, past the reach of 10. BoxParallelOutside runs along the box at y = 2, above its
// top at 1, and has zero direction components on two axes. The capsule's side is met at 5 - 0.5 =
// 4.5 and its cap at 5 - 1.5 = 3.5.
INSTANTIATE_TEST_SUITE_P(
    Physics, NarrowphaseRayTest,
    testing::Values(
        RayCase{"SphereFront", Sphere({0, 0, 5}, 1), {0, 0, 0}, {0, 0, 1}, true, 4.0f, {0, 0, -1}},
        RayCase{"SphereMissed", Sphere({0, 2, 5}, 1), {0, 0, 0}, {0, 0, 1}, false, 0, {}},
        RayCase{"SphereBehind", Sphere({0, 0, -5}, 1), {0, 0, 0}, {0, 0, 1}, false, 0, {}},
        RayCase{"SphereFromInside", Sphere({0, 0, 0}, 1), {0, 0, 0}, {0, 0, 1}, false, 0, {}},
        RayCase{"SphereTooFar", Sphere({0, 0, 15}, 1), {0, 0, 0}, {0, 0, 1}, false, 0, {}},
        RayCase{"BoxFace", Box({0, 0, 5}, {1, 1, 1}), {0, 0.5f, 0}, {0, 0, 1}, true, 4.0f, {0, 0, -1}},
        RayCase{
            "BoxFromAbove", Box({0, 0, 0}, {1, 0.5f, 1}), {0.3f, 3, 0}, {0, -1, 0}, true, 2.5f, {0, 1, 0}},
        RayCase{"BoxFromInside", Box({0, 0, 0}, {1, 1, 1}), {0, 0, 0}, {1, 0, 0}, false, 0, {}},
        RayCase{"BoxParallelOutside", Box({0, 0, 0}, {1, 1, 1}), {0, 2, -5}, {0, 0, 1}, false, 0, {}},
        RayCase{"CapsuleSide",
                Capsule({0, 0, 5}, {0, 1, 0}, 0.5f),
                {0, 0.5f, 0},
                {0, 0, 1},
                true,
                4.5f,
                {0, 0, -1}},
        RayCase{
            "CapsuleCap", Capsule({0, 0, 0}, {0, 1, 0}, 0.5f), {0, 5, 0}, {0, -1, 0}, true, 3.5f, {0, 1, 0}},
        RayCase{
            "CapsuleFromInside", Capsule({0, 0, 0}, {0, 1, 0}, 0.5f), {0, 0.8f, 0}, {1, 0, 0}, false, 0, {}}),
    [](const testing::TestParamInfo<RayCase>& info) { return std::string(info.param.name); });

} // namespace
