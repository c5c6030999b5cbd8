/*
 * Checks the quaternion helpers against results worked out by hand: building from Euler angles,
 * reading them back, aiming along a direction, and turning part of the way between two rotations.
 * Angles are in degrees. Rotations are mostly compared by what they do to the axes and not by
 * their components, because two quaternions of opposite sign turn everything alike. Round trips
 * follow the same idea: the angles read back may differ from those put in, as long as they rebuild
 * the same rotation.
 */
#include "engine/core/Rotation.h"

#include "engine/core/Random.h"
#include "engine/core/VectorMath.h"

#include <gtest/gtest.h>

#include <cmath>

namespace Engine {
namespace {

// The tolerance is absolute, so the default suits vectors of about unit length; readings in
// degrees need a wider one.
void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-5f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Same rotation: both map the three axes to the same places (q and −q are the same rotation).
void ExpectSameRotation(const Quaternion& actual, const Quaternion& expected, float tolerance = 1e-5f) {
    // One axis alone would not do, since a turn about that axis leaves it in place. Agreement on
    // all three fixes the rotation.
    for (const Vector3& axis : {VECTOR3_RIGHT, VECTOR3_UP, VECTOR3_FORWARD}) {
        ExpectNear(actual * axis, expected * axis, tolerance);
    }
}

TEST(RotationTest, EulerAppliesZThenXThenYAboutWorldAxes) {
    // By hand, right-hand rule: Rz(90) takes +X to +Y, Rx(90) takes +Y to +Z, Ry(90) takes +Z to +X.
    const Quaternion q = Rotation::Euler(90.0f, 90.0f, 90.0f);
    // Step by step, +X goes to +Y, then to +Z, then back to +X.
    ExpectNear(q * VECTOR3_RIGHT, VECTOR3_RIGHT);
    // +Y: Rz → −X, Rx keeps −X, Ry → +Z.
    ExpectNear(q * VECTOR3_UP, VECTOR3_FORWARD);

    const Vector3 v{0.3f, -0.7f, 0.2f};
    const Vector3 angles{25.0f, -140.0f, 70.0f};
    // The innermost product acts first, so z is applied, then x, then y. Uneven angles and an
    // uneven vector keep a wrong order from passing by symmetry.
    const Vector3 stepByStep =
        Rotation::AngleAxis(angles.y, VECTOR3_UP) *
        (Rotation::AngleAxis(angles.x, VECTOR3_RIGHT) * (Rotation::AngleAxis(angles.z, VECTOR3_FORWARD) * v));
    ExpectNear(Rotation::Euler(angles) * v, stepByStep);
}

TEST(RotationTest, EulerAnglesReadsBackInRangeAndRoundTrips) {
    struct Case {
        Vector3 input;
        Vector3 expected; // the reading, each in [0, 360)
    };
    // Readings wrap by whole turns: 400 reads 40 and -370 reads 350. An x beyond 90 becomes 180 -
    // x with y and z turned by 180, so (120, 0, 0) reads (60, 180, 180). At x = 90 the inputs y =
    // 30, z = 10 give y = 20; at x = -90, which reads 270, they give y = 40.
    const Case cases[] = {
        {{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}},
        {{30.0f, 45.0f, 60.0f}, {30.0f, 45.0f, 60.0f}},
        {{-30.0f, -20.0f, -10.0f}, {330.0f, 340.0f, 350.0f}},
        {{10.0f, 400.0f, -370.0f}, {10.0f, 40.0f, 350.0f}},
        {{0.0f, 180.0f, 0.0f}, {0.0f, 180.0f, 0.0f}},
        // x beyond ±90 reads as the equivalent triple with x in [−90, 90].
        {{120.0f, 0.0f, 0.0f}, {60.0f, 180.0f, 180.0f}},
        // Gimbal lock: only y − z (x = 90) or y + z (x = −90) is defined; z reads 0.
        {{90.0f, 30.0f, 10.0f}, {90.0f, 20.0f, 0.0f}},
        {{-90.0f, 30.0f, 10.0f}, {270.0f, 40.0f, 0.0f}},
        {{270.0f, 0.0f, 45.0f}, {270.0f, 45.0f, 0.0f}},
        {{90.0f, 0.0f, 0.0f}, {90.0f, 0.0f, 0.0f}},
    };
    for (const Case& c : cases) {
        const Quaternion q = Rotation::Euler(c.input);
        const Vector3 read = Rotation::EulerAngles(q);
        SCOPED_TRACE(::testing::Message() << "input " << c.input.x << " " << c.input.y << " " << c.input.z);
        // Compared as plain numbers, with no allowance for wrapping: a reading of 359.9999 where 0
        // is expected would fail although the angle is nearly the same.
        ExpectNear(read, c.expected, 1e-3f);
        ExpectSameRotation(Rotation::Euler(read), q);
    }
}

TEST(RotationTest, EulerAnglesRoundTripsNearGimbalAndAtRandom) {
    // A fixed seed gives the same random rotations on each run, so a failure can be repeated.
    Random::InitState(7);
    std::vector<Quaternion> rotations;
    // Values just short of and just past straight up and down, where y and z become almost
    // interchangeable. Only the rebuilt rotation is compared for these, because a tiny rounding
    // error can shift the two angles a long way.
    for (float x : {89.99f, 89.9999f, 90.0001f, -89.9999f, -90.0001f}) {
        for (float y : {0.0f, 33.0f, 200.0f}) {
            rotations.push_back(Rotation::Euler(x, y, 77.0f));
        }
    }
    for (int i = 0; i < 500; ++i) {
        rotations.push_back(Random::RotationUniform());
    }
    for (const Quaternion& q : rotations) {
        const Vector3 read = Rotation::EulerAngles(q);
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_GE(read[axis], 0.0f);
            // The upper bound is strict, which matters for tiny negative angles: in float,
            // -0.000001 + 360 rounds to exactly 360 and has to be read as 0.
            EXPECT_LT(read[axis], 360.0f);
        }
        ExpectSameRotation(Rotation::Euler(read), q, 2e-5f);
    }
}

TEST(RotationTest, EulerAnglesOfUnnormalisedAndNegatedQuaternions) {
    const Quaternion q = Rotation::Euler(10.0f, 20.0f, 30.0f);
    // Scaling by 3 changes the length but not the rotation, so the reading must not depend on the
    // quaternion being normalised.
    ExpectNear(Rotation::EulerAngles(q * 3.0f), {10.0f, 20.0f, 30.0f}, 1e-3f);
    ExpectNear(Rotation::EulerAngles(-q), {10.0f, 20.0f, 30.0f}, 1e-3f);
    // A zero quaternion has no direction to normalise. Exact equality also rules out NaN, which
    // compares unequal to everything.
    EXPECT_EQ(Rotation::EulerAngles(Quaternion{0.0f, 0.0f, 0.0f, 0.0f}), VECTOR3_ZERO);
}

TEST(RotationTest, LookRotationAimsForwardAndKeepsUpUp) {
    struct Case {
        Vector3 forward, up;
        Vector3 expectedUp; // where +Y ends up
    };
    // The expected up is the given up with its part along forward removed. For forward (1, 1, 0),
    // up (0, 1, 0) loses (0.5, 0.5, 0) and leaves (-0.5, 0.5, 0), which normalises to the listed
    // direction. An up that is zero or parallel to a level forward falls back to +Y.
    const Case cases[] = {
        {VECTOR3_FORWARD, VECTOR3_UP, VECTOR3_UP},
        {VECTOR3_RIGHT, VECTOR3_UP, VECTOR3_UP},
        {{1.0f, 1.0f, 0.0f}, VECTOR3_UP, VectorMath::Normalize({-1.0f, 1.0f, 0.0f})},
        {VECTOR3_FORWARD, {1.0f, 1.0f, 0.0f}, VectorMath::Normalize({1.0f, 1.0f, 0.0f})},
        // Forward along up: as if the level view had been pitched.
        {{0.0f, -1.0f, 0.0f}, VECTOR3_UP, VECTOR3_FORWARD},
        {{0.0f, 2.0f, 0.0f}, VECTOR3_UP, -VECTOR3_FORWARD},
        {VECTOR3_FORWARD, VECTOR3_ZERO, VECTOR3_UP},
        {VECTOR3_RIGHT, VECTOR3_RIGHT, VECTOR3_UP},
    };
    for (const Case& c : cases) {
        const Quaternion q = Rotation::LookRotation(c.forward, c.up);
        SCOPED_TRACE(::testing::Message()
                     << "forward " << c.forward.x << " " << c.forward.y << " " << c.forward.z);
        EXPECT_NEAR(glm::length(q), 1.0f, 1e-5f);
        // Forward alone leaves the roll about it open, so the up axis is checked as well.
        ExpectNear(q * VECTOR3_FORWARD, VectorMath::Normalize(c.forward));
        ExpectNear(q * VECTOR3_UP, c.expectedUp);
    }
    // Kept out of the table because a zero forward gives no direction to compare against.
    ExpectSameRotation(Rotation::LookRotation(VECTOR3_ZERO), QUATERNION_IDENTITY);
}

TEST(RotationTest, AngleSlerpAndRotateTowards) {
    const Quaternion a = QUATERNION_IDENTITY;
    const Quaternion b = Rotation::Euler(0.0f, 90.0f, 0.0f);
    EXPECT_NEAR(Rotation::Angle(a, b), 90.0f, 1e-3f);
    EXPECT_NEAR(Rotation::Angle(b, -b), 0.0f, 1e-3f);
    ExpectSameRotation(Rotation::Slerp(a, b, 0.5f), Rotation::Euler(0.0f, 45.0f, 0.0f));
    // An amount above 1 is clamped to the end rotation instead of turning on past it.
    ExpectSameRotation(Rotation::Slerp(a, b, 2.0f), b);
    // −b is the same rotation: the shorter arc still turns 45°, not the long way round.
    ExpectSameRotation(Rotation::Slerp(a, -b, 0.5f), Rotation::Euler(0.0f, 45.0f, 0.0f));
    ExpectSameRotation(Rotation::RotateTowards(a, b, 30.0f), Rotation::Euler(0.0f, 30.0f, 0.0f));
    // The limit of 500 exceeds the 90 degrees between the two, so the turn stops at b without
    // overshooting.
    ExpectSameRotation(Rotation::RotateTowards(a, b, 500.0f), b);
    ExpectSameRotation(Rotation::AngleAxis(45.0f, VECTOR3_ZERO), QUATERNION_IDENTITY);
    // The axis has length 5, which must not alter the angle.
    ExpectSameRotation(Rotation::AngleAxis(90.0f, {0.0f, 5.0f, 0.0f}), b);
}

} // namespace
} // namespace Engine
