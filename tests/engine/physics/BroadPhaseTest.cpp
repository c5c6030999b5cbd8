#include "engine/physics/BroadPhase.h"

#include "engine/core/Random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <set>
#include <utility>

using Engine::Aabb;
using Engine::BroadPhase;
using Engine::Vector3;
using Engine::Vector4;

namespace {

// Members, props, road tiles, walls and one ground plane, some resting: every pair the grids report
// must be a real overlap with a mover, each once, and none may be missed.
TEST(BroadPhaseTest, FindsExactlyTheOverlappingPairsOnce) {
    // A fixed seed keeps the scene the same on each run. The unsigned arithmetic wraps by
    // definition, and the top 24 bits divided by 2^24 give a float in [0, 1) without rounding.
    uint32_t seed = 12345;
    auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
    };
    std::vector<Aabb> boxes;
    std::vector<uint8_t> moving;
    std::vector<Vector4> spheres;
    for (int i = 0; i < 700; ++i) {
        const Vector3 centre(next() * 12.0f - 6.0f, next() * 2.0f, next() * 30.0f);
        float half = 0.2f + 0.15f * next(); // fine: members and small props
        if (i % 50 == 0) {
            half = 1.0f + 4.0f * next(); // coarse: tiles, walls, the boss
        }
        boxes.push_back({centre - Vector3(half), centre + Vector3(half)});
        moving.push_back(i % 7 != 0 ? 1 : 0);
        // A negative w marks a body with no sphere, for which the box alone decides.
        spheres.push_back(i % 3 == 0 ? Vector4(centre, half) : Vector4(0.0f, 0.0f, 0.0f, -1.0f));
    }
    boxes.push_back({Vector3(-500.0f, -1.0f, -500.0f), Vector3(500.0f, 0.1f, 500.0f)}); // ground
    moving.push_back(0);
    spheres.emplace_back(0.0f, 0.0f, 0.0f, -1.0f);

    BroadPhase broadPhase;
    broadPhase.SetCellSizes(0.8f, 8.0f);
    broadPhase.Build(boxes, moving, spheres);
    std::vector<BroadPhase::Pair> pairs;
    broadPhase.FindPairs(pairs);

    std::set<std::pair<int, int>> found;
    for (const BroadPhase::Pair& pair : pairs) {
        // The smaller index must come first, otherwise a pair reported as (5, 2) would not match
        // (2, 5) in the expected set.
        ASSERT_LT(pair.a, pair.b);
        EXPECT_TRUE(found.insert({pair.a, pair.b}).second)
            << "pair reported twice: " << pair.a << " " << pair.b;
    }
    std::set<std::pair<int, int>> expected;
    for (int a = 0; a < static_cast<int>(boxes.size()); ++a) {
        for (int b = a + 1; b < static_cast<int>(boxes.size()); ++b) {
            if ((moving[size_t(a)] == 0 && moving[size_t(b)] == 0) ||
                !boxes[size_t(a)].Overlaps(boxes[size_t(b)])) {
                continue;
            }
            const Vector4& sa = spheres[size_t(a)];
            const Vector4& sb = spheres[size_t(b)];
            // Fine half sizes stay below 0.35 and coarse ones start at 1, so 0.4 separates them.
            // Two fine spheres of radius 0.3 set 0.5 apart on both x and z have overlapping boxes,
            // but their centres are 0.71 apart, more than 0.6, so the pair is dropped.
            const bool bothFineSpheres = sa.w >= 0.0f && sb.w >= 0.0f && sa.w <= 0.4f && sb.w <= 0.4f;
            if (bothFineSpheres && glm::length(Vector3(sb) - Vector3(sa)) > sa.w + sb.w) {
                continue;
            }
            expected.insert({a, b});
        }
    }
    EXPECT_EQ(found, expected);
    // Guards against a scene so sparse that the comparison would prove little.
    EXPECT_GT(expected.size(), 700u);

    // Sorted by (a, b).
    for (size_t i = 1; i < pairs.size(); ++i) {
        ASSERT_TRUE(pairs[i - 1].a < pairs[i].a ||
                    (pairs[i - 1].a == pairs[i].a && pairs[i - 1].b < pairs[i].b));
    }

    // Query: every box overlapping a probe box, once.
    const Aabb probe{Vector3(-1.0f, 0.0f, 10.0f), Vector3(2.0f, 1.5f, 14.0f)};
    std::vector<int32_t> hits;
    broadPhase.Query(probe, hits);
    std::vector<int32_t> expectedHits;
    for (int i = 0; i < static_cast<int>(boxes.size()); ++i) {
        if (boxes[size_t(i)].Overlaps(probe)) {
            expectedHits.push_back(i);
        }
    }
    // The hits are sorted because their order is not part of the check. A duplicate would still
    // make the lists differ.
    std::sort(hits.begin(), hits.end());
    EXPECT_EQ(hits, expectedHits);
}

// Extents no level has: a box reaching across the whole clamped grid (its cell count is 2^63 on
// three axes), a half-infinite one, an infinite one and a NaN one. Build stays bounded (the
// finite giants are tested against everything, the rest dropped), and pairs stay exact.
TEST(BroadPhaseTest, AnyExtentIsBinnedOrDroppedWithoutLoopingOverItsCells) {
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    std::vector<Aabb> boxes = {
        {Vector3(-0.2f), Vector3(0.2f)},                           // 0: a member
        {Vector3(-1e30f), Vector3(1e30f)},                         // 1: finite, but covers every cell
        {Vector3(-1e10f, 0.0f, 0.0f), Vector3(1e10f, 1.0f, 1.0f)}, // 2: 2^21 cells on x alone
        {Vector3(-inf), Vector3(inf)},                             // 3: flung to infinity
        {Vector3(0.0f), Vector3(inf, 1.0f, 1.0f)},                 // 4: half infinite
        {Vector3(nan), Vector3(nan)},                              // 5: a NaN pose
        {Vector3(0.1f), Vector3(0.5f)},                            // 6: a member touching 0
    };
    const std::vector<uint8_t> moving(boxes.size(), 1);
    const std::vector<Vector4> spheres(boxes.size(), Vector4(0.0f, 0.0f, 0.0f, -1.0f));
    BroadPhase broadPhase;
    broadPhase.SetCellSizes(0.8f, 8.0f);
    broadPhase.Build(boxes, moving, spheres);
    EXPECT_EQ(broadPhase.DroppedCount(), 3);
    std::vector<BroadPhase::Pair> pairs;
    broadPhase.FindPairs(pairs);
    std::set<std::pair<int32_t, int32_t>> found;
    for (const BroadPhase::Pair& pair : pairs) {
        found.insert({pair.a, pair.b});
    }
    const std::set<std::pair<int32_t, int32_t>> expected = {{0, 1}, {0, 2}, {0, 6}, {1, 2}, {1, 6}, {2, 6}};
    EXPECT_EQ(found, expected);
    std::vector<int32_t> hits;
    broadPhase.Query({Vector3(-inf), Vector3(inf)}, hits);
    std::sort(hits.begin(), hits.end());
    EXPECT_EQ(hits, (std::vector<int32_t>{0, 1, 2, 6}));
}

} // namespace
