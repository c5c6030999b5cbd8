/*
 * Checks the vector helpers against hand-computed results, with much of the weight on awkward
 * input such as overflow, NaN, zero vectors and out-of-range factors. Results that carry rounding
 * are compared component by component within a tolerance, and exact equality is kept for values
 * expected to come out without any. Signed angles are also fed back through Rotation::AngleAxis,
 * so the two modules have to agree on the direction of a turn. The tests share no state and can
 * run in any order.
 */
#include "engine/core/VectorMath.h"

#include "engine/core/Rotation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace Engine {
namespace {

// A NaN component fails too, since a difference with NaN never compares as within the tolerance.
// The zero-vector expectations rely on this to catch a NaN that leaks through.
void ExpectVectorNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-5f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST(VectorMathTest, NormalizeGivesUnitOrZeroNeverNaN) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        Vector3 input;
        Vector3 expected;
    };
    // Squaring 1e30 gives 1e60, far above the float maximum of about 3.4e38, so a plain length
    // would be infinite. The 1e-6 input does have a direction, yet it must give zero and not (1,
    // 0, 0): lengths that small count as zero.
    const Case cases[] = {
        {{3.0f, 4.0f, 0.0f}, {0.6f, 0.8f, 0.0f}},
        {{0.0f, 0.0f, -2.0f}, {0.0f, 0.0f, -1.0f}},
        {{1e30f, 1e30f, 0.0f}, {std::sqrt(0.5f), std::sqrt(0.5f), 0.0f}}, // squares overflow
        {VECTOR3_ZERO, VECTOR3_ZERO},
        {{1e-6f, 0.0f, 0.0f}, VECTOR3_ZERO},
        {{nan, 1.0f, 0.0f}, VECTOR3_ZERO},
        {{inf, 0.0f, 0.0f}, VECTOR3_ZERO},
    };
    for (const Case& c : cases) {
        ExpectVectorNear(VectorMath::Normalize(c.input), c.expected);
    }
}

TEST(VectorMathTest, SmoothDampHeadsStraightForTheTargetAndStops) {
    constexpr float dt = 1.0f / 60.0f;
    const Vector3 target{10.0f, -2.0f, 5.0f};
    struct Case {
        float maxSpeed;
        float seconds;
    };
    // The target is sqrt(129), about 11.36 units away. At 3 units per second that takes at least
    // 3.8 seconds, so the limited case gets 10 seconds to slow down and settle.
    for (const Case c : {Case{Mathf::POSITIVE_INFINITY, 4.0f}, Case{3.0f, 10.0f}}) {
        Vector3 position = VECTOR3_ZERO;
        Vector3 velocity = VECTOR3_ZERO;
        float lastDistance = VectorMath::Distance(position, target);
        float fastest = 0.0f;
        for (int frame = 0; frame < static_cast<int>(c.seconds * 60.0f); ++frame) {
            const Vector3 next = VectorMath::SmoothDamp(position, target, velocity, 0.3f, dt, c.maxSpeed);
            // Speed is measured from the real displacement, so the limit is checked on the motion
            // itself and not on the reported velocity.
            fastest = std::max(fastest, VectorMath::Distance(position, next) / dt);
            // It stays on the segment toward the target: never sideways, never past it. (Only
            // checked while the step is long enough for its direction to be more than rounding.)
            if (VectorMath::Distance(next, position) > 1e-3f) {
                EXPECT_NEAR(VectorMath::Angle(next - position, target - position), 0.0f, 0.05f);
            }
            const float distance = VectorMath::Distance(next, target);
            EXPECT_LE(distance, lastDistance + 1e-5f);
            lastDistance = distance;
            position = next;
        }
        ExpectVectorNear(position, target, 1e-3f);
        EXPECT_LE(fastest, c.maxSpeed * 1.01f);
        ExpectVectorNear(velocity, VECTOR3_ZERO, 1e-2f);
    }
}

TEST(VectorMathTest, MoveTowardsAndClampMagnitude) {
    ExpectVectorNear(VectorMath::MoveTowards(VECTOR3_ZERO, {10.0f, 0.0f, 0.0f}, 3.0f), {3.0f, 0.0f, 0.0f});
    EXPECT_EQ(VectorMath::MoveTowards(VECTOR3_ZERO, {1.0f, 1.0f, 0.0f}, 5.0f), Vector3(1.0f, 1.0f, 0.0f));
    ExpectVectorNear(VectorMath::ClampMagnitude({0.0f, 6.0f, 8.0f}, 5.0f), {0.0f, 3.0f, 4.0f});
    EXPECT_EQ(VectorMath::ClampMagnitude({1.0f, 0.0f, 0.0f}, 5.0f), Vector3(1.0f, 0.0f, 0.0f));
}

TEST(VectorMathTest, ProjectOnPlaneRemovesTheNormalPart) {
    // The normal has length 2 on purpose: the dot product 8 must be divided by the squared length
    // 4 to remove exactly (0, 4, 0).
    ExpectVectorNear(VectorMath::ProjectOnPlane({3.0f, 4.0f, 5.0f}, {0.0f, 2.0f, 0.0f}), {3.0f, 0.0f, 5.0f});
    ExpectVectorNear(VectorMath::ProjectOnPlane({3.0f, 4.0f, 5.0f}, VECTOR3_ZERO), {3.0f, 4.0f, 5.0f});
}

TEST(VectorMathTest, AnglesMatchRotationsAboutTheAxis) {
    EXPECT_NEAR(VectorMath::Angle(VECTOR3_RIGHT, VECTOR3_UP), 90.0f, 1e-4f);
    EXPECT_NEAR(VectorMath::Angle(VECTOR3_RIGHT, -VECTOR3_RIGHT), 180.0f, 1e-4f);
    EXPECT_EQ(VectorMath::Angle(VECTOR3_RIGHT, {2.0f, 0.0f, 0.0f}), 0.0f);
    EXPECT_EQ(VectorMath::Angle(VECTOR3_ZERO, VECTOR3_UP), 0.0f);
    // The cosine of so small an angle differs from 1 by about 5e-9, which a float rounds away, so
    // an arccosine of the dot product would return 0 here.
    EXPECT_NEAR(VectorMath::Angle({1.0f, 0.0f, 0.0f}, {1.0f, 1e-4f, 0.0f}), 1e-4f * Mathf::RAD2DEG, 1e-6f);

    // The signed angle about an axis is the turn AngleAxis needs to carry `from` onto `to`.
    struct Case {
        Vector3 from, to, axis;
    };
    const Case cases[] = {
        {VECTOR3_RIGHT, VECTOR3_FORWARD, VECTOR3_UP},
        {VECTOR3_FORWARD, VECTOR3_RIGHT, VECTOR3_UP},
        {VECTOR3_RIGHT, {-1.0f, 0.0f, -1.0f}, VECTOR3_UP},
        {VECTOR3_UP, {0.0f, 0.5f, 1.0f}, VECTOR3_RIGHT},
    };
    for (const Case& c : cases) {
        const float angle = VectorMath::SignedAngle(c.from, c.to, c.axis);
        const Vector3 turned = Rotation::AngleAxis(angle, c.axis) * c.from;
        ExpectVectorNear(VectorMath::Normalize(turned), VectorMath::Normalize(c.to), 1e-4f);
    }
    // The round trip above would still pass if both functions flipped their sign together; this
    // fixed value pins the sign.
    EXPECT_NEAR(VectorMath::SignedAngle(VECTOR3_RIGHT, VECTOR3_FORWARD, VECTOR3_UP), -90.0f, 1e-4f);
}

TEST(VectorMathTest, ColorLerpClampsEveryChannel) {
    const Color black{0.0f, 0.0f, 0.0f, 0.0f};
    const Color white{1.0f, 1.0f, 1.0f, 1.0f};
    EXPECT_EQ(VectorMath::Lerp(black, white, 0.5f), Color(0.5f, 0.5f, 0.5f, 0.5f));
    EXPECT_EQ(VectorMath::Lerp(black, white, 2.0f), white);
    EXPECT_EQ(VectorMath::LerpUnclamped(black, white, 2.0f), Color(2.0f, 2.0f, 2.0f, 2.0f));
    EXPECT_EQ(VectorMath::Lerp(VECTOR3_ZERO, VECTOR3_ONE, -1.0f), VECTOR3_ZERO);
}

} // namespace
} // namespace Engine
