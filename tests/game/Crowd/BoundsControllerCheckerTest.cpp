/*
 * Builds crowds with members at chosen x positions and checks which of them the static Left and
 * Right lookups name as outermost. Each crowd gets its checker before a frame runs, because that
 * frame performs the scan the assertions read. Batch size should change how the scan is split, not
 * its result.
 */
#include "CrowdControlFixture.h"

#include "game/Crowd/BoundsControllerChecker.h"

#include <gtest/gtest.h>

namespace Tavrel::Testing {
namespace {

using Engine::Vector3;

class BoundsControllerCheckerTest : public CrowdControlFixture {};

TEST_F(BoundsControllerCheckerTest, ScansFromTheFirstMemberUpToTheThirdLast) {
    struct Case {
        std::vector<float> x;
        int batch;
        int left;  // index of the member expected as left
        int right; // ... and as right
    };
    // With n members the last index read is n - 3, and index 0 is read even for one or two
    // members. For x = 0, -5, 5, -9 that leaves indices 0 and 1, so left is 1 and right is 0.
    const Case cases[] = {
        {{2.0f}, 20, 0, 0},
        {{0.0f, -5.0f}, 20, 0, 0},
        {{0.0f, -5.0f, 5.0f}, 20, 0, 0},
        {{0.0f, -5.0f, 5.0f, -9.0f}, 20, 1, 0},
        // Batches of one grow until they stop at the third-last member.
        {{0.0f, -1.0f, 2.0f, -3.0f, 9.0f, -9.0f}, 1, 3, 2},
        {{0.0f, -1.0f, 2.0f, -3.0f, 9.0f, -9.0f}, 3, 3, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.x.size() << " members, batch " << c.batch);
        std::vector<Vector3> positions;
        for (const float x : c.x) {
            positions.push_back({x, 0.0f, 0.0f});
        }
        Crowd& crowd = MakeCrowd("Player", {0, 0, 0}, positions);
        crowd.GetGameObject().AddComponent<BoundsControllerChecker>().SetCountBatchCheck(c.batch);
        Frame();
        ASSERT_NE(BoundsControllerChecker::Left(), nullptr);
        ASSERT_NE(BoundsControllerChecker::Right(), nullptr);
        EXPECT_EQ(BoundsControllerChecker::Left(), crowd.Humans()[static_cast<size_t>(c.left)].Get());
        EXPECT_EQ(BoundsControllerChecker::Right(), crowd.Humans()[static_cast<size_t>(c.right)].Get());
        Engine::Object::DestroyImmediate(&crowd.GetGameObject());
        EXPECT_EQ(BoundsControllerChecker::Left(), nullptr);
    }
}

TEST_F(BoundsControllerCheckerTest, RescansWhenTheCountChanges) {
    Crowd& crowd = MakeCrowd("Player", {0, 0, 0}, {{0, 0, 0}, {-2, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}});
    crowd.GetGameObject().AddComponent<BoundsControllerChecker>();
    Frame();
    Human* leftmost = crowd.Humans()[1].Get();
    ASSERT_EQ(BoundsControllerChecker::Left(), leftmost);
    // No frame runs before the next check, so the result must change together with the count.
    crowd.UnparentFromCrow(*leftmost);
    EXPECT_NE(BoundsControllerChecker::Left(), leftmost);
}

} // namespace
} // namespace Tavrel::Testing
