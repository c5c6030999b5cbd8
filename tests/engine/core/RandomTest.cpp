/*
 * Checks the random number helpers against a fixed seed, so that even the statistical bounds give
 * the same result on each run. The generator is shared static state, which the fixture reseeds
 * around each test and some tests reseed again. The tests cover repeatability, the exact mapping
 * from engine outputs to values, range ends and the geometric samplers.
 */
#include "engine/core/Random.h"

#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <cmath>
#include <vector>

namespace Engine {
namespace {

class RandomTest : public ::testing::Test {
protected:
    // Every test starts from the same state, so its draws (and their statistics) are fixed.
    void SetUp() override { Random::InitState(Random::DEFAULT_SEED); }
    void TearDown() override { Random::InitState(Random::DEFAULT_SEED); }
};

// Reseeds first, so a result depends on the seed alone and not on earlier draws. Kinds of draw are
// interleaved, so a sampler that kept a value across the reseed would make two runs differ.
std::vector<float> Draws(uint32_t seed) {
    Random::InitState(seed);
    std::vector<float> draws;
    for (int i = 0; i < 50; ++i) {
        draws.push_back(Random::Value());
        draws.push_back(Random::Range(-3.0f, 8.0f));
        draws.push_back(static_cast<float>(Random::Range(0, 1000)));
        draws.push_back(Random::InsideUnitCircle().x);
        draws.push_back(Random::OnUnitSphere().z);
    }
    return draws;
}

TEST_F(RandomTest, SameSeedGivesTheSameSequence) {
    EXPECT_EQ(Draws(42), Draws(42));
    EXPECT_NE(Draws(42), Draws(43));
}

// The raw engine is std::mt19937, whose outputs the standard fixes (first output for seed 5489:
// 3499211612, then 581869302, 3890346734, 3586334585, 545404204). These pin our own mapping, so a
// recorded run replays the same on every platform.
TEST_F(RandomTest, MappingIsPinnedToTheStandardEngine) {
    Random::InitState(5489u);
    // The top 24 bits fit a float exactly: 3499211612 >> 8 is 13668795, which gives about 0.8147.
    EXPECT_EQ(Random::Value(), static_cast<float>(3499211612u >> 8) / 16777215.0f);
    // The remainders are 2, 34, 85 and 4. They match only if the draw above used one engine output
    // and each integer draw uses one more.
    const std::array<int, 4> expected = {581869302 % 100, 3890346734u % 100, 3586334585u % 100,
                                         545404204 % 100};
    for (const int value : expected) {
        EXPECT_EQ(Random::Range(0, 100), value);
    }
}

TEST_F(RandomTest, FloatRangeStaysInsideBothWaysAndCoversIt) {
    struct Case {
        float min, max;
    };
    for (const Case c : {Case{2.0f, 5.0f}, Case{5.0f, 2.0f}, Case{-1.0f, 1.0f}}) {
        const float low = std::min(c.min, c.max);
        const float high = std::max(c.min, c.max);
        // Starting from the opposite ends means the checks below pass only if draws come near both
        // bounds.
        float seenLow = high;
        float seenHigh = low;
        for (int i = 0; i < 5000; ++i) {
            const float value = Random::Range(c.min, c.max);
            ASSERT_GE(value, low);
            ASSERT_LE(value, high);
            seenLow = std::min(seenLow, value);
            seenHigh = std::max(seenHigh, value);
        }
        EXPECT_LT(seenLow, low + 0.01f * (high - low));
        EXPECT_GT(seenHigh, high - 0.01f * (high - low));
    }
    EXPECT_EQ(Random::Range(3.5f, 3.5f), 3.5f);
    // The width would be 6e38, above the float limit of about 3.4e38, so computing max - min in
    // float would give infinity.
    const float huge = Random::Range(-3e38f, 3e38f); // the width overflows a float
    EXPECT_TRUE(std::isfinite(huge));
}

TEST_F(RandomTest, IntRangeExcludesMaxAndReachesEveryValue) {
    std::array<int, 4> counts{};
    for (int i = 0; i < 4000; ++i) {
        const int value = Random::Range(-1, 3);
        ASSERT_GE(value, -1);
        ASSERT_LT(value, 3);
        // Shifts -1..2 to the indices 0..3.
        ++counts[static_cast<size_t>(value + 1)];
    }
    for (const int count : counts) {
        EXPECT_GT(count, 800); // about 1000 each
    }
    bool sawZero = false;
    bool sawOne = false;
    for (int i = 0; i < 100; ++i) {
        const int value = Random::Range(0, 2);
        sawZero = sawZero || value == 0;
        sawOne = sawOne || value == 1;
    }
    EXPECT_TRUE(sawZero && sawOne);
}

TEST_F(RandomTest, EmptyOrReversedIntRangeGivesMin) {
    EXPECT_EQ(Random::Range(5, 5), 5);
    EXPECT_EQ(Random::Range(7, 3), 7);
    // The width is 4294967295, which an int cannot hold. Only the upper bound is tested, since no
    // int is below INT_MIN.
    const int wide = Random::Range(INT_MIN, INT_MAX);
    EXPECT_LT(wide, INT_MAX);
}

TEST_F(RandomTest, ShapesAreInsideOrOnTheirBoundsAndUnbiased) {
    Vector3 directionSum = VECTOR3_ZERO;
    for (int i = 0; i < 2000; ++i) {
        EXPECT_LE(glm::length(Random::InsideUnitCircle()), 1.0f + 1e-6f);
        EXPECT_LE(glm::length(Random::InsideUnitSphere()), 1.0f + 1e-6f);
        const Vector3 direction = Random::OnUnitSphere();
        EXPECT_NEAR(glm::length(direction), 1.0f, 1e-5f);
        directionSum += direction;
        EXPECT_NEAR(glm::length(Random::RotationUniform()), 1.0f, 1e-5f);
    }
    // The mean of 2000 unbiased unit vectors has a length near 1/sqrt(2000), about 0.022, so 0.06
    // leaves room for chance but catches a lean to one side.
    EXPECT_LT(glm::length(directionSum / 2000.0f), 0.06f);
}

} // namespace
} // namespace Engine
