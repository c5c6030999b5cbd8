/*
 * Pins down how the outermost members of a crowd are found and how that keeps a running crowd on
 * the road. Crowds are placed by hand through the fixture, a frame lets the crowd set itself up
 * and the checker scan, and the edges are then read through static calls or seen in the anchor's
 * x. Since the edges belong to no single crowd, the looped cases destroy their crowd before the
 * next one is made.
 */
#include "CrowdControlFixture.h"

#include "game/Crowd/BoundsControllerChecker.h"
#include "game/Crowd/Controller.h"
#include "game/Foundation/GameEventType.h"

#include <gtest/gtest.h>

namespace Tavrel::Testing {
namespace {

using Engine::Vector3;

class BoundsControllerCheckerTest : public CrowdControlFixture {};

TEST_F(BoundsControllerCheckerTest, TheEdgesAreTheOutermostOfAllMembersAsTheyStandNow) {
    struct Case {
        std::vector<float> x;
        int left;  // index of the member expected as left
        int right; // ... and as right
    };
    // A lone member is both edges. In {0, -5, 5} the smallest x is at index 1 and the largest at
    // index 2, so the order of joining plays no part.
    const Case cases[] = {
        {{2.0f}, 0, 0},
        {{0.0f, -5.0f}, 1, 0},
        {{0.0f, -5.0f, 5.0f}, 1, 2},
        {{0.0f, -1.0f, 2.0f, -3.0f, 9.0f, -9.0f}, 5, 4}, // the newest count as much as the first
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.x.size() << " members");
        std::vector<Vector3> positions;
        for (const float x : c.x) {
            positions.push_back({x, 0.0f, 0.0f});
        }
        Crowd& crowd = MakeCrowd("Player", {0, 0, 0}, positions);
        crowd.GetGameObject().AddComponent<BoundsControllerChecker>();
        Frame();
        EXPECT_EQ(BoundsControllerChecker::Left(), crowd.Humans()[static_cast<size_t>(c.left)].Get());
        EXPECT_EQ(BoundsControllerChecker::Right(), crowd.Humans()[static_cast<size_t>(c.right)].Get());
        // A member that wanders past the edge between count changes is the new edge next frame.
        Human& first = *crowd.Humans().front();
        // The count stays the same here, so a scan run only on count changes would miss this move.
        // At -20 the member lies left of every x in the table, the lowest being -9.
        first.GetTransform().SetPosition({-20.0f, 0.0f, 0.0f});
        Frame();
        EXPECT_EQ(BoundsControllerChecker::Left(), &first);
        // The edges are static and could outlive the crowd; destroying it must reset them to null,
        // with no frame in between.
        Engine::Object::DestroyImmediate(&crowd.GetGameObject());
        EXPECT_EQ(BoundsControllerChecker::Left(), nullptr);
    }
}

TEST_F(BoundsControllerCheckerTest, ARunningCrowdPastOneEdgeOfTheRoadIsMovedBackToIt) {
    struct Case {
        const char* name;
        float anchor;
        std::vector<float> x; // members' world x
        bool steering;
        float expected; // the anchor's x after one 0.1 s frame
    };
    // Road half-width 3.28, steering band ±3, 3 units a second: at most 0.3 in the frame.
    const Case cases[] = {
        {"past the left edge", -1.75f, {-1.75f, -3.38f, -2.0f}, true, -1.65f},
        {"far past the right edge", 2.5f, {2.5f, 4.0f, 1.0f}, true, 2.2f},
        {"within the road", -1.75f, {-1.75f, -3.2f}, true, -1.75f},
        {"wider than the road", 0.0f, {-3.5f, 3.5f}, true, 0.0f},
        {"not running", -1.75f, {-1.75f, -3.5f}, false, -1.75f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<Vector3> positions;
        for (const float x : c.x) {
            // Members are placed relative to the anchor, so its x is taken off first: -3.38 with
            // the anchor at -1.75 becomes -1.63.
            positions.push_back({x - c.anchor, 0.0f, 0.0f});
        }
        Crowd& crowd = MakeCrowd("Player", {c.anchor, 0, 0}, positions);
        BoundsControllerChecker& checker = crowd.GetGameObject().AddComponent<BoundsControllerChecker>();
        checker.SetRoadHalfWidth(3.28f);
        Controller& controller = crowd.GetGameObject().AddComponent<Controller>();
        controller.SetCrowd(&crowd);
        controller.SetClampBounds({3.0f, 0.0f, 0.0f});
        Frame();
        if (c.steering) {
            EventManager::EmitEvent(GameEventType::TAP_TO_PLAY); // runs and steers
        }
        for (const Engine::Ref<Human>& member : crowd.Humans()) { // members stay where they stand
            member->SetTargetMove(nullptr);
        }
        RunFrames(1, 0.1);
        // Past the left edge the overshoot is 3.38 - 3.28 = 0.10, so the anchor goes from -1.75 to
        // -1.65. On the right it is 4.0 - 3.28 = 0.72, cut to the frame's 0.3, which gives 2.2. A
        // crowd over both edges stays put.
        EXPECT_NEAR(crowd.GetTransform().GetPosition().x, c.expected, 1e-4f);
        Engine::Object::DestroyImmediate(&crowd.GetGameObject());
    }
}

TEST_F(BoundsControllerCheckerTest, RescansWhenTheCountChanges) {
    Crowd& crowd = MakeCrowd("Player", {0, 0, 0}, {{0, 0, 0}, {-2, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}});
    crowd.GetGameObject().AddComponent<BoundsControllerChecker>();
    Frame();
    Human* leftmost = crowd.Humans()[1].Get();
    ASSERT_EQ(BoundsControllerChecker::Left(), leftmost);
    // No frame runs between this call and the next check, so the removed member must stop being
    // the edge without waiting for one.
    crowd.UnparentFromCrow(*leftmost);
    EXPECT_NE(BoundsControllerChecker::Left(), leftmost);
}

} // namespace
} // namespace Tavrel::Testing
