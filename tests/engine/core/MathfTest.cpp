/*
 * Checks the scalar helpers in Mathf against tables of hand-worked values, with most attention to
 * the edges: factors outside 0 to 1, equal ends, zero lengths and time steps, angles across the
 * 0/360 seam, and floats that do not fit an int. SmoothDamp is the one helper with state carried
 * between calls, so RunSpring steps it frame by frame and returns a summary for the tests to
 * judge.
 */
#include "engine/core/Mathf.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

namespace Engine {
namespace {

// Shared by several tables; t is the factor, the value to locate, or unused, depending on the
// test.
struct ScalarCase {
    float a;
    float b;
    float t;
    float expected;
};

TEST(MathfTest, LerpClampsAndUnclampedDoesNot) {
    const ScalarCase cases[] = {
        {0.0f, 10.0f, 0.5f, 5.0f},  {0.0f, 10.0f, -1.0f, 0.0f}, {0.0f, 10.0f, 2.0f, 10.0f},
        {10.0f, 0.0f, 0.25f, 7.5f}, {-4.0f, 4.0f, 1.0f, 4.0f},
    };
    for (const ScalarCase& c : cases) {
        EXPECT_FLOAT_EQ(Mathf::Lerp(c.a, c.b, c.t), c.expected) << c.a << " " << c.b << " " << c.t;
    }
    EXPECT_FLOAT_EQ(Mathf::LerpUnclamped(0.0f, 10.0f, 2.0f), 20.0f);
    EXPECT_FLOAT_EQ(Mathf::LerpUnclamped(0.0f, 10.0f, -0.5f), -5.0f);
}

TEST(MathfTest, InverseLerpIsClampedAndZeroForEqualEnds) {
    // With descending ends, 2.5 between 10 and 0 gives (2.5 - 10) / (0 - 10) = 0.75. Equal ends
    // would divide by zero, so the answer there is 0 whatever the value.
    const ScalarCase cases[] = {
        // {a, b, value, expected}
        {0.0f, 10.0f, 5.0f, 0.5f},  {0.0f, 10.0f, -5.0f, 0.0f}, {0.0f, 10.0f, 15.0f, 1.0f},
        {10.0f, 0.0f, 2.5f, 0.75f}, {5.0f, 5.0f, 7.0f, 0.0f},   {5.0f, 5.0f, 5.0f, 0.0f},
    };
    for (const ScalarCase& c : cases) {
        EXPECT_FLOAT_EQ(Mathf::InverseLerp(c.a, c.b, c.t), c.expected) << c.a << " " << c.b << " " << c.t;
    }
}

// Runs the spring for `seconds` at 60 frames per second and checks it never passes the target.
struct SpringRun {
    float finalValue = 0.0f;
    float finalVelocity = 0.0f;
    // Measured from how far the value moved per frame, not from the velocity SmoothDamp reports.
    float fastestSpeed = 0.0f;
    bool passedTarget = false;
};

SpringRun RunSpring(float start, float target, float velocity, float smoothTime, float maxSpeed,
                    float seconds) {
    constexpr float dt = 1.0f / 60.0f;
    SpringRun run;
    float value = start;
    // Four seconds make 240 frames. The local velocity is updated by each SmoothDamp call and must
    // be handed to the next one.
    for (int frame = 0; frame < static_cast<int>(seconds * 60.0f); ++frame) {
        const float next = Mathf::SmoothDamp(value, target, velocity, smoothTime, dt, maxSpeed);
        run.fastestSpeed = std::max(run.fastestSpeed, std::fabs(next - value) / dt);
        // The start decides which side counts as past the target. The flag stays set once raised,
        // so a brief overshoot that settles later is still caught.
        run.passedTarget = run.passedTarget || (start < target ? next > target : next < target);
        value = next;
    }
    run.finalValue = value;
    run.finalVelocity = velocity;
    return run;
}

TEST(MathfTest, SmoothDampConvergesWithoutOvershoot) {
    struct Case {
        float start, target, velocity;
    };
    // A large velocity toward the target would carry a plain spring past it.
    const Case cases[] = {
        {0.0f, 10.0f, 0.0f}, {10.0f, -3.0f, 0.0f}, {0.0f, 1.0f, 50.0f}, {5.0f, 0.0f, -80.0f}};
    for (const Case& c : cases) {
        const SpringRun run = RunSpring(c.start, c.target, c.velocity, 0.3f, Mathf::POSITIVE_INFINITY, 4.0f);
        EXPECT_FALSE(run.passedTarget) << c.start << " -> " << c.target;
        EXPECT_NEAR(run.finalValue, c.target, 1e-3f);
        EXPECT_NEAR(run.finalVelocity, 0.0f, 1e-2f);
    }
}

TEST(MathfTest, SmoothDampKeepsToMaxSpeed) {
    const SpringRun run = RunSpring(0.0f, 1000.0f, 0.0f, 0.3f, 5.0f, 10.0f);
    EXPECT_LE(run.fastestSpeed, 5.0f * 1.01f);
    EXPECT_GE(run.fastestSpeed, 5.0f * 0.95f); // it does travel at the limit
    // Ten seconds at 5 units per second cover about 50 of the 1000 units, so the run ends far from
    // the target; the tolerance leaves room for getting up to speed.
    EXPECT_NEAR(run.finalValue, 50.0f, 2.0f);
    EXPECT_FALSE(run.passedTarget);
}

TEST(MathfTest, SmoothDampWithZeroTimeStepOrSmoothTimeStaysFinite) {
    float velocity = 0.0f;
    // With no time passing the value must hold still and the velocity must not turn into NaN from
    // a division by zero.
    EXPECT_EQ(Mathf::SmoothDamp(10.0f, 10.0f, velocity, 0.3f, 0.0f), 10.0f);
    EXPECT_EQ(velocity, 0.0f);
    velocity = 2.0f;
    EXPECT_EQ(Mathf::SmoothDamp(3.0f, 10.0f, velocity, 0.3f, 0.0f), 3.0f);
    velocity = 0.0f;
    // A zero smooth time must get within 0.001 of the target in a single frame.
    const float snapped = Mathf::SmoothDamp(0.0f, 10.0f, velocity, 0.0f, 1.0f / 60.0f);
    EXPECT_NEAR(snapped, 10.0f, 1e-3f);
    EXPECT_TRUE(std::isfinite(velocity));
}

TEST(MathfTest, WrappingAndAngles) {
    EXPECT_FLOAT_EQ(Mathf::Repeat(7.0f, 3.0f), 1.0f);
    // Negative input wraps upward into the range from 0 to the length, so -1 becomes 2; a zero
    // length yields 0 instead of NaN.
    EXPECT_FLOAT_EQ(Mathf::Repeat(-1.0f, 3.0f), 2.0f);
    EXPECT_FLOAT_EQ(Mathf::Repeat(5.0f, 0.0f), 0.0f);
    // The wave has a period of twice the length: 1.5 is on the way back down, at 1 - 0.5 = 0.5,
    // and 2.25 is 0.25 into the next rise.
    EXPECT_FLOAT_EQ(Mathf::PingPong(1.5f, 1.0f), 0.5f);
    EXPECT_FLOAT_EQ(Mathf::PingPong(2.25f, 1.0f), 0.25f);
    EXPECT_FLOAT_EQ(Mathf::PingPong(-0.5f, 1.0f), 0.5f);

    // The shortest turn lies above -180 and up to 180, so a half turn is reported as +180 in both
    // directions. From 10 to 350 is 340, which wraps to -20.
    const ScalarCase deltas[] = {
        // {current, target, -, expected}
        {10.0f, 350.0f, 0.0f, -20.0f}, {350.0f, 10.0f, 0.0f, 20.0f}, {0.0f, 180.0f, 0.0f, 180.0f},
        {0.0f, -180.0f, 0.0f, 180.0f}, {720.0f, 45.0f, 0.0f, 45.0f},
    };
    for (const ScalarCase& c : deltas) {
        EXPECT_FLOAT_EQ(Mathf::DeltaAngle(c.a, c.b), c.expected) << c.a << " " << c.b;
    }
    // Results continue from the first angle and are not wrapped: 350 + 20 * 0.5 = 360. A factor of
    // 3 is clamped to 1, giving 370.
    EXPECT_FLOAT_EQ(Mathf::LerpAngle(350.0f, 10.0f, 0.5f), 360.0f);
    EXPECT_FLOAT_EQ(Mathf::LerpAngle(350.0f, 10.0f, 3.0f), 370.0f);
    EXPECT_FLOAT_EQ(Mathf::MoveTowardsAngle(350.0f, 10.0f, 5.0f), 355.0f);
    EXPECT_EQ(Mathf::MoveTowardsAngle(0.0f, 370.0f, 20.0f), 370.0f); // lands on the target as given
    EXPECT_EQ(Mathf::MoveTowards(1.0f, 2.0f, 5.0f), 2.0f);
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(1.0f, -2.0f, 0.5f), 0.5f);
}

TEST(MathfTest, RoundingHalvesToEvenAndSaturates) {
    struct Case {
        float value;
        int round, floor, ceil, trunc;
    };
    // Ties go to the even neighbour, so 2.5 rounds to 2 and 3.5 to 4. Converting an out-of-range
    // float to int is undefined in C++, hence the expected saturation at the int limits and 0 for
    // NaN.
    const Case cases[] = {
        {2.5f, 2, 2, 3, 2},
        {3.5f, 4, 3, 4, 3},
        {-2.5f, -2, -3, -2, -2},
        {-3.5f, -4, -4, -3, -3},
        {1.4f, 1, 1, 2, 1},
        {-1.6f, -2, -2, -1, -1},
        {0.5f, 0, 0, 1, 0},
        {-0.5f, 0, -1, 0, 0},
        {1e20f, INT_MAX, INT_MAX, INT_MAX, INT_MAX},
        {-1e20f, INT_MIN, INT_MIN, INT_MIN, INT_MIN},
        {std::numeric_limits<float>::quiet_NaN(), 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Mathf::RoundToInt(c.value), c.round) << c.value;
        EXPECT_EQ(Mathf::FloorToInt(c.value), c.floor) << c.value;
        EXPECT_EQ(Mathf::CeilToInt(c.value), c.ceil) << c.value;
        EXPECT_EQ(Mathf::TruncToInt(c.value), c.trunc) << c.value;
    }
}

TEST(MathfTest, SignApproximatelyAndClamp) {
    EXPECT_EQ(Mathf::Sign(0.0f), 1.0f);
    // Negative zero compares equal to zero, so it counts as positive here.
    EXPECT_EQ(Mathf::Sign(-0.0f), 1.0f);
    EXPECT_EQ(Mathf::Sign(-3.0f), -1.0f);
    EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0f + 1e-7f));
    EXPECT_TRUE(Mathf::Approximately(0.0f, 1e-10f));
    // The tolerance grows with the operands: a gap of 0.5 passes at a million, while 0.001 fails
    // near 1.
    EXPECT_TRUE(Mathf::Approximately(1e6f, 1e6f + 0.5f));
    EXPECT_FALSE(Mathf::Approximately(1.0f, 1.001f));
    EXPECT_EQ(Mathf::Clamp(5, 0, 3), 3);
    EXPECT_EQ(Mathf::Clamp(-1.0f, 0.0f, 3.0f), 0.0f);
    EXPECT_EQ(Mathf::Clamp01(0.25f), 0.25f);
}

} // namespace
} // namespace Engine
