/*
 * Samples curves at points worked out by hand to pin down how keys become values: cubic Hermite
 * segments between neighbouring keys and the end values held outside them. Curves are built from
 * factories, from full Keyframe lists, or from KeyframeDef lists whose missing tangents are filled
 * in from the slopes between keys. The last tests edit the keys and check that they stay in time
 * order and that a key without a finite time or value is refused.
 */
#include "engine/core/Curve.h"

#include "engine/core/LogCapture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace Engine {
namespace {

TEST(CurveTest, HermiteSegmentsScaleTangentsByTheKeyInterval) {
    struct Case {
        Curve curve;
        float time;
        float expected;
    };
    // For the smoothstep row at 0.25: 3 * 0.0625 - 2 * 0.015625 = 0.15625. The curve from time 10
    // to 12 is halfway at 11, so it gives the middle of 2 and 4. The line from 1 to 9 over 4
    // seconds has slope 2, hence 3 at time 1 and 8 at time 3.5.
    const Case cases[] = {
        // Flat tangents: smoothstep, 3s² − 2s³.
        {Curve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f), 0.25f, 0.15625f},
        {Curve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f), 0.5f, 0.5f},
        {Curve::EaseInOut(10.0f, 2.0f, 12.0f, 4.0f), 11.0f, 3.0f},
        // Slope 2 leaving a key on a 2-second segment: h10(0.5) * span * slope = 0.125 * 2 * 2.
        {Curve(std::vector<Keyframe>{{0.0f, 0.0f, 0.0f, 2.0f}, {2.0f, 0.0f, 0.0f, 0.0f}}), 1.0f, 0.5f},
        // Chord-slope tangents reproduce the straight line exactly.
        {Curve::Linear(0.0f, 1.0f, 4.0f, 9.0f), 1.0f, 3.0f},
        {Curve::Linear(0.0f, 1.0f, 4.0f, 9.0f), 3.5f, 8.0f},
        {Curve::Constant(0.0f, 5.0f, 7.0f), 2.0f, 7.0f},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(c.curve.Evaluate(c.time), c.expected, 1e-5f) << "time " << c.time;
    }
}

TEST(CurveTest, ClampsOutsideTheKeysAndHandlesFewKeys) {
    const Curve curve = Curve::Linear(1.0f, 10.0f, 3.0f, 20.0f);
    EXPECT_EQ(curve.Evaluate(-100.0f), 10.0f);
    EXPECT_EQ(curve.Evaluate(1.0f), 10.0f);
    EXPECT_EQ(curve.Evaluate(3.0f), 20.0f);
    EXPECT_EQ(curve.Evaluate(1e9f), 20.0f);
    // A NaN time is treated like one before the first key, so it yields the first value and does
    // not spread into the result.
    EXPECT_EQ(curve.Evaluate(std::numeric_limits<float>::quiet_NaN()), 10.0f);

    EXPECT_EQ(Curve().Evaluate(3.0f), 0.0f);
    // With one key there is no segment, so its tangents of 1 have no effect on either side.
    const Curve single(std::vector<Keyframe>{{2.0f, 6.0f, 1.0f, 1.0f}});
    EXPECT_EQ(single.Evaluate(-5.0f), 6.0f);
    EXPECT_EQ(single.Evaluate(7.0f), 6.0f);
    EXPECT_EQ(curve.StartTime(), 1.0f);
    EXPECT_EQ(curve.EndTime(), 3.0f);
    EXPECT_EQ(curve.Length(), 2.0f);
}

TEST(CurveTest, MissingTangentsFollowTheLinearRule) {
    // A designer curve over levels won: no tangents given, so straight lines between the keys.
    const Curve curve(std::vector<KeyframeDef>{{0.0f, 0.0f}, {10.0f, 20.0f}, {30.0f, 20.0f}, {40.0f, 0.0f}});
    struct Point {
        float level, expected;
    };
    // The segments have slopes 2, 0 and -2, so level 5 gives 10, level 17 lies on the flat part,
    // and level 35 gives 20 - 2 * 5 = 10.
    for (const Point p :
         {Point{0, 0}, Point{5, 10}, Point{10, 20}, Point{17, 20}, Point{35, 10}, Point{40, 0}}) {
        EXPECT_NEAR(curve.Evaluate(p.level), p.expected, 1e-4f) << "level " << p.level;
    }
    const std::vector<Keyframe>& keys = curve.Keys();
    EXPECT_EQ(keys[0].inTangent, 2.0f); // an end key copies its other side
    // Each side of an inner key takes the slope of the segment it faces: (20 - 0) / 10 = 2 coming
    // in, and (20 - 20) / 20 = 0 going out.
    EXPECT_EQ(keys[1].inTangent, 2.0f);
    EXPECT_EQ(keys[1].outTangent, 0.0f);
    EXPECT_EQ(keys[3].outTangent, -2.0f);

    // Given tangents are kept; only the missing side is filled in.
    const Curve mixed(std::vector<KeyframeDef>{{0.0f, 0.0f}, {1.0f, 1.0f, 5.0f, std::nullopt}, {2.0f, 3.0f}});
    EXPECT_EQ(mixed.Keys()[1].inTangent, 5.0f);
    // The missing side is the slope to the next key, (3 - 1) / (2 - 1) = 2, whatever was given for
    // the other side.
    EXPECT_EQ(mixed.Keys()[1].outTangent, 2.0f);
    EXPECT_EQ(mixed.Keys()[2].outTangent, 2.0f);

    const Curve lone(std::vector<KeyframeDef>{{3.0f, 4.0f}});
    EXPECT_EQ(lone.Keys()[0].inTangent, 0.0f);
    EXPECT_EQ(lone.Keys()[0].outTangent, 0.0f);
}

TEST(CurveTest, EqualTimesMakeAStepWithoutNaN) {
    // Two keys share time 1 and two share time 2. The segment between such a pair has zero length,
    // so a plain slope would divide by zero.
    const Curve curve(
        std::vector<KeyframeDef>{{0.0f, 0.0f}, {1.0f, 1.0f}, {1.0f, 5.0f}, {2.0f, 5.0f}, {2.0f, 9.0f}});
    EXPECT_NEAR(curve.Evaluate(0.999f), 0.999f, 1e-4f);
    // At a shared time the later key wins: 5 at time 1, and 9 at time 2 even though that is also
    // the end of the curve.
    EXPECT_EQ(curve.Evaluate(1.0f), 5.0f);
    EXPECT_EQ(curve.Evaluate(1.5f), 5.0f);
    EXPECT_EQ(curve.Evaluate(2.0f), 9.0f);
    for (const Keyframe& key : curve.Keys()) {
        EXPECT_TRUE(std::isfinite(key.inTangent) && std::isfinite(key.outTangent));
    }
    // Steps of 0.125 are exact in binary, so the sweep lands precisely on the shared times 1 and
    // 2.
    for (float t = -1.0f; t <= 3.0f; t += 0.125f) {
        EXPECT_TRUE(std::isfinite(curve.Evaluate(t))) << t;
    }
    const Curve startStep = Curve::Linear(1.0f, 2.0f, 1.0f, 8.0f);
    EXPECT_EQ(startStep.Evaluate(0.5f), 2.0f);
    EXPECT_EQ(startStep.Evaluate(1.0f), 8.0f);

    // An infinite tangent holds the segment's left value instead of producing NaN.
    const float inf = std::numeric_limits<float>::infinity();
    const Curve held(std::vector<Keyframe>{{0.0f, 1.0f, 0.0f, inf}, {1.0f, 3.0f, 0.0f, 0.0f}});
    EXPECT_EQ(held.Evaluate(0.5f), 1.0f);
    EXPECT_EQ(held.Evaluate(1.0f), 3.0f);
}

TEST(CurveTest, KeyEditsKeepTimeOrder) {
    Curve curve(std::vector<Keyframe>{{2.0f, 20.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f, 0.0f}});
    EXPECT_EQ(curve.Keys()[0].time, 0.0f);

    // AddKey returns the index where the key ended up, here between the keys at 0 and 2.
    EXPECT_EQ(curve.AddKey(Keyframe{1.0f, 10.0f, 0.0f, 0.0f}), 1);
    EXPECT_EQ(curve.AddKey(Keyframe{1.0f, 11.0f, 0.0f, 0.0f}), 2); // after the key already at 1
    EXPECT_EQ(curve.AddKey(-1.0f, -10.0f), 0);
    // The slope is (0 - (-10)) / (0 - (-1)) = 10. The overload without tangents derives them,
    // while the Keyframe overload is given its own.
    EXPECT_EQ(curve.Keys()[0].outTangent, 10.0f); // linear toward its new neighbour
    EXPECT_EQ(curve.KeyCount(), 5);

    // Move the key at time 2 to the front.
    EXPECT_EQ(curve.MoveKey(4, Keyframe{-2.0f, 7.0f, 0.0f, 0.0f}), 0);
    // After the move the times are -2, -1, 0, 1, 1, so index 1 is the key at -1.
    curve.RemoveKey(1);
    std::vector<float> times;
    for (const Keyframe& key : curve.Keys()) {
        times.push_back(key.time);
    }
    EXPECT_EQ(times, (std::vector<float>{-2.0f, 0.0f, 1.0f, 1.0f}));
    // The values 10 and 11 show that keys at equal times kept the order in which they were added.
    EXPECT_EQ(curve.Keys()[2].value, 10.0f);
    EXPECT_EQ(curve.Keys()[3].value, 11.0f);

    curve.SetKeys(std::vector<Keyframe>{{5.0f, 1.0f, 0.0f, 0.0f}, {3.0f, 2.0f, 0.0f, 0.0f}});
    EXPECT_EQ(curve.Keys()[0].time, 3.0f);
}

TEST(CurveTest, RefusesKeysWithoutAFiniteTimeOrValue) {
    LogCapture log;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    Curve curve(
        std::vector<KeyframeDef>{{0.0f, 1.0f}, {nan, 2.0f}, {1.0f, std::numeric_limits<float>::infinity()}});
    EXPECT_EQ(curve.KeyCount(), 1);
    EXPECT_EQ(curve.AddKey(nan, 0.0f), -1);
    EXPECT_EQ(curve.MoveKey(0, Keyframe{nan, 0.0f, 0.0f, 0.0f}), -1);
    EXPECT_EQ(curve.KeyCount(), 1);
    // The constructor refuses two keys, one for its NaN time and one for its infinite value;
    // AddKey and MoveKey refuse one each.
    EXPECT_EQ(log.Count("Curve: key"), 4);
}

} // namespace
} // namespace Engine
