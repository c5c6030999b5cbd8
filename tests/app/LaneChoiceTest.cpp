#include "LaneChoice.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

namespace {

using Kind = LaneHazard::Kind;

// A crowd of half-width 0.8 at the origin, 12 units a second, lanes within ±2.7.
LaneQuery Crowd(float x = 0.0f) {
    LaneQuery query;
    query.crowdX = x;
    query.crowdZ = 0.0f;
    query.halfWidth = 0.8f;
    query.forwardSpeed = 12.0f;
    query.sideSpeed = 4.0f;
    query.laneLimit = 2.7f;
    return query;
}

// A box across [minX, maxX] from z to z + 1.
LaneHazard Box(float minX, float maxX, float z, Kind kind = Kind::Kill) {
    return {minX, maxX, z, z + 1.0f, kind};
}

TEST(LaneChoiceTest, TheCrowdRunsInTheClearLaneAndBackToThePreferredXWhenNothingIsAhead) {
    struct Case {
        const char* name;
        float crowdX;
        float preferredX;
        std::vector<LaneHazard> hazards;
        float low; // the lane chosen lies in [low, high]
        float high;
    };
    const Case cases[] = {
        {"nothing ahead: the preferred x, as without look-ahead", 0.0f, 1.5f, {}, 1.5f, 1.5f},
        {"a kill volume ahead in the middle: the nearer side lane",
         0.2f,
         0.0f,
         {Box(-1.0f, 1.0f, 8.0f)},
         2.15f,
         2.7f},
        {"a kill volume on the left: the preferred middle is clear",
         0.0f,
         0.0f,
         {Box(-3.5f, -1.5f, 8.0f)},
         0.0f,
         0.0f},
        {"a pit on the right half, the crowd right: the left",
         2.0f,
         2.0f,
         {Box(-0.5f, 3.5f, 12.0f, Kind::Pit)},
         -2.7f,
         -1.65f},
        {"a wall in the middle, a kill volume left: the right",
         0.0f,
         0.0f,
         {Box(-1.0f, 1.0f, 8.0f, Kind::Wall), Box(-3.5f, -1.5f, 8.0f)},
         2.15f,
         2.7f},
        {"beyond the second of look-ahead: not yet", 0.0f, 0.0f, {Box(-1.0f, 1.0f, 14.0f)}, 0.0f, 0.0f},
        {"behind the crowd: passed", 0.0f, 0.0f, {Box(-1.0f, 1.0f, -3.0f)}, 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LaneQuery query = Crowd(c.crowdX);
        query.preferredX = c.preferredX;
        const float lane = LaneChoice::Choose(query, c.hazards);
        EXPECT_GE(lane, c.low - 1e-4f);
        EXPECT_LE(lane, c.high + 1e-4f);
        EXPECT_EQ(LaneChoice::Cost(query, c.hazards, lane), 0.0f) << "the lane is clear";
    }
}

TEST(LaneChoiceTest, TheGateSideWinsOverAHazardOnceItIsWithinReach) {
    // A kill volume stands on the chosen gate side (x = 1.75), the crowd is on the other side.
    const std::vector<LaneHazard> hazards{Box(1.0f, 2.5f, 8.0f)};
    LaneQuery query = Crowd(-1.75f);
    query.preferredX = 1.75f;
    // The gate 0.6 s ahead: 3.5 units across take 0.875 s, so the crowd goes straight for its side.
    query.gate = LaneGate{1.75f, 0.6f};
    EXPECT_FLOAT_EQ(LaneChoice::Choose(query, hazards), 1.75f);
    // Farther ahead: a lane clear of the volume, from which the side is still reached in time.
    for (const float seconds : {1.3f, 3.0f}) {
        SCOPED_TRACE(seconds);
        query.gate = LaneGate{1.75f, seconds};
        const float lane = LaneChoice::Choose(query, hazards);
        EXPECT_EQ(LaneChoice::Cost(query, hazards, lane), 0.0f);
        EXPECT_LE((std::abs(lane - query.crowdX) + std::abs(1.75f - lane)) / query.sideSpeed +
                      LaneChoice::GATE_MARGIN,
                  seconds);
    }
    // Without the hazard the gate side is the answer at any distance.
    EXPECT_FLOAT_EQ(LaneChoice::Choose(query, {}), 1.75f);
}

TEST(LaneChoiceTest, AnEquallyClearLaneIsKeptSoTheChoiceNeverFlips) {
    // Volumes in the middle: both sides are clear; the lane of the last frame stays chosen, from
    // either side, even when the crowd stands nearer the other one.
    const std::vector<LaneHazard> hazards{Box(-1.0f, 1.0f, 8.0f)};
    for (const float previous : {-2.5f, 2.5f}) {
        LaneQuery query = Crowd(-previous * 0.04f);
        query.previousLane = previous;
        EXPECT_FLOAT_EQ(LaneChoice::Choose(query, hazards), previous);
    }
    // Without a last lane the nearer side is taken.
    EXPECT_LT(LaneChoice::Choose(Crowd(-0.2f), hazards), 0.0f);
    EXPECT_GT(LaneChoice::Choose(Crowd(0.2f), hazards), 0.0f);
}

TEST(LaneChoiceTest, AWallCostsMoreThanAKillVolumeOfTheSameWidth) {
    // Every lane crosses one of the two: the crowd takes the kill volume's side, not the wall's.
    const std::vector<LaneHazard> hazards{Box(-3.5f, 0.0f, 6.0f, Kind::Wall), Box(0.0f, 3.5f, 6.0f)};
    EXPECT_GT(LaneChoice::Choose(Crowd(), hazards), 0.0f);
}

TEST(LaneChoiceTest, ACrowdSteeredByItsChoicesFrameByFrameNeverSwingsBack) {
    // The crowd runs at 12 units a second and moves toward each frame's answer at 4 units a second
    // (60 frames a second); the answer may move one way per hazard (a slalom turns once between
    // two), never back and forth.
    struct Case {
        const char* name;
        float crowdX;
        float preferredX;
        float halfWidth;
        std::vector<LaneHazard> hazards;
        int turns; // the answer's changes of direction allowed
    };
    const Case cases[] = {
        {"one volume in the middle", 0.05f, 0.0f, 0.8f, {Box(-1.0f, 1.0f, 10.0f)}, 0},
        {"a crowd too wide to clear a half-road volume", 1.75f, 1.75f, 1.55f, {Box(-3.5f, -0.1f, 8.0f)}, 0},
        {"a wide crowd beside a volume on its side", 1.75f, 1.75f, 2.2f, {Box(0.2f, 3.5f, 10.0f)}, 0},
        {"two volumes staggered", 0.0f, 0.0f, 0.8f, {Box(-3.5f, -0.5f, 8.0f), Box(0.5f, 3.5f, 14.0f)}, 1},
        {"a wall and a pit",
         -1.0f,
         1.0f,
         1.0f,
         {Box(-1.5f, 1.5f, 9.0f, Kind::Wall), Box(1.5f, 3.5f, 12.0f, Kind::Pit)},
         1},
    };
    constexpr float FRAME = 1.0f / 60.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LaneQuery query = Crowd(c.crowdX);
        query.preferredX = c.preferredX;
        query.halfWidth = c.halfWidth;
        query.laneLimit = 3.5f - c.halfWidth;
        std::optional<float> previous;
        float lastStep = 0.0f;
        int reversals = 0;
        for (int frame = 0; frame < 120; ++frame) {
            query.previousLane = previous;
            const float lane = LaneChoice::Choose(query, c.hazards);
            if (previous && std::abs(lane - *previous) > 1e-4f) {
                const float step = lane - *previous;
                reversals += lastStep * step < 0.0f ? 1 : 0;
                lastStep = step;
            }
            previous = lane;
            query.crowdX +=
                std::clamp(lane - query.crowdX, -query.sideSpeed * FRAME, query.sideSpeed * FRAME);
            query.crowdZ += query.forwardSpeed * FRAME;
        }
        EXPECT_LE(reversals, c.turns);
    }
}

} // namespace
