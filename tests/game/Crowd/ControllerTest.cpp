/*
 * Feeds touches and bus events to a crowd's controller and compares the anchor's position or the
 * list of running actions with worked values. The usual path is to build a player crowd, emit
 * TAP_TO_PLAY so that it runs and steers, begin a touch, run a frame, move the touch and run
 * another. The frame after the touch begins matters, because it fixes the x from which the drag is
 * measured. Touch input and screen size are static state, reset after each test.
 */
#include "CrowdControlFixture.h"

#include "engine/core/Input.h"
#include "engine/ui/UiScreen.h"
#include "game/Crowd/BoundsControllerChecker.h"
#include "game/Crowd/Controller.h"
#include "game/Foundation/GameEventType.h"
#include "game/Foundation/Saves.h"

#include <gtest/gtest.h>

namespace Tavrel::Testing {
namespace {

using Action = Controller::Action;
using Engine::TouchPhase;
using Engine::Vector3;
using T = GameEventType;

constexpr float SPEED = 12.0f;      // MoveSpeedZ default
// Sideways speed for each pixel dragged: 40 pixels in a frame of 1/60 s move the anchor by 40 *
// 0.5 / 60, about 0.33 units.
constexpr float SENSITIVITY = 0.5f; // MouseSenceX default

class ControllerTest : public CrowdControlFixture {
protected:
    // A player crowd of members at the given local positions, steered by a controller with a
    // band of ±3.
    Controller& MakePlayer(const std::vector<Vector3>& members = {{0, 0, 0}}) {
        Crowd& crowd = MakeCrowd("Player", {0, 0, 0}, members);
        // Steering is blocked by the outermost members, which the controller's tests get from this
        // component's scan.
        crowd.GetGameObject().AddComponent<BoundsControllerChecker>();
        Controller& controller = crowd.GetGameObject().AddComponent<Controller>();
        controller.SetCrowd(&crowd);
        controller.SetClampBounds({3.0f, 0.0f, 0.0f});
        Frame(); // the crowd sets itself up and the checker scans
        return controller;
    }

    // Reads the anchor's own position, not that of a member.
    static float X(const Controller& controller) { return controller.GetTransform().GetPosition().x; }
    static float Z(const Controller& controller) { return controller.GetTransform().GetPosition().z; }

    // Every touch uses finger 0 at a fixed height, so a test that starts a second touch lifts the
    // first one before it.
    void Touch(TouchPhase phase, float x) { Engine::Input::FeedTouch(0, phase, {x, 400.0f}); }

    // Input and screen size are static and would carry over into the next test. The steering block
    // is static too but is not reset here, so a test that sets it has to clear it itself.
    void TearDown() override {
        Engine::Input::Reset();
        Engine::UiScreen::Reset();
    }
};

TEST_F(ControllerTest, ANewTouchStartsWithAZeroStep) {
    Controller& controller = MakePlayer();
    EventManager::EmitEvent(T::TAP_TO_PLAY);
    Touch(TouchPhase::Began, 300.0f);
    Frame();
    // A touch that begins at 300 must not count as a drag from 0 to 300.
    EXPECT_FLOAT_EQ(X(controller), 0.0f);

    Touch(TouchPhase::Moved, 360.0f);
    Frame();
    const float moved = 60.0f * SENSITIVITY * static_cast<float>(frameTime);
    EXPECT_NEAR(X(controller), moved, 1e-5f);

    // Lift and touch again far away: still no jump.
    Touch(TouchPhase::Ended, 360.0f);
    // One frame takes in the lift and another passes before the finger comes down again.
    Frame();
    Frame();
    Touch(TouchPhase::Began, 100.0f);
    Frame();
    // The new touch is 260 pixels left of the old one. Had the old x been kept, the anchor would
    // have been steered left by that distance.
    EXPECT_NEAR(X(controller), moved, 1e-5f);
}

TEST_F(ControllerTest, MovesForwardAndSteersByFrameTime) {
    // The same finger motion moves the anchor twice as far at half the frame rate.
    float sideways[2] = {};
    float forward[2] = {};
    const double deltas[2] = {1.0 / 60.0, 1.0 / 30.0};
    Controller& controller = MakePlayer();
    EventManager::EmitEvent(T::TAP_TO_PLAY);
    Touch(TouchPhase::Began, 300.0f);
    Frame();
    for (int i = 0; i < 2; ++i) {
        const Vector3 before = controller.GetTransform().GetPosition();
        // Both passes drag 40 pixels, from 300 to 340 and from 340 to 380, so the frame time is
        // the one thing that differs.
        Touch(TouchPhase::Moved, i == 0 ? 340.0f : 380.0f);
        RunFrames(1, deltas[i]);
        sideways[i] = X(controller) - before.x;
        forward[i] = Z(controller) - before.z;
    }
    // 40 * 0.5 / 60 is about 0.33 and the second pass gives about 0.67. Together they reach 1.0,
    // inside the band of 3, so the clamp cuts neither.
    EXPECT_NEAR(sideways[0], 40.0f * SENSITIVITY / 60.0f, 1e-5f);
    EXPECT_NEAR(sideways[1], 2.0f * sideways[0], 1e-5f);
    // 12 / 60 = 0.2 units forward, then 0.4 in the frame that is twice as long.
    EXPECT_NEAR(forward[0], SPEED / 60.0f, 1e-4f);
    EXPECT_NEAR(forward[1], 2.0f * forward[0], 1e-4f);
}

TEST_F(ControllerTest, TheSameSwipeFractionSteersAlikeOnEveryScreenWidth) {
    // Drags count in pixels of a 1,080-wide screen: a swipe over 5 % of the width is 54 of them
    // on a small window, the reference phone and a wide phone alike.
    for (const int width : {540, 1080, 1440}) {
        SCOPED_TRACE(width);
        Engine::UiScreen::Set({width, width * 16 / 9});
        Controller& controller = MakePlayer();
        EventManager::EmitEvent(T::TAP_TO_PLAY);
        const float from = 0.25f * static_cast<float>(width);
        Touch(TouchPhase::Began, from);
        Frame();
        // At a width of 540 the drag is 27 pixels, doubled to 54 reference pixels; at 1440 it is
        // 72 pixels, times 0.75, again 54.
        Touch(TouchPhase::Moved, from + 0.05f * static_cast<float>(width));
        Frame();
        EXPECT_NEAR(X(controller), 54.0f * SENSITIVITY * static_cast<float>(frameTime), 1e-4f);
        // The lift needs a frame of its own, so that the next width starts with a new touch. Its x
        // no longer matters, as the position has already been compared.
        Touch(TouchPhase::Ended, from);
        Frame();
        Engine::Object::DestroyImmediate(&controller.GetGameObject());
        Frame();
    }
}

TEST_F(ControllerTest, TheAnchorStaysInsideTheBand) {
    Controller& controller = MakePlayer();
    EventManager::EmitEvent(T::TAP_TO_PLAY);
    Touch(TouchPhase::Began, 0.0f);
    Frame();
    Touch(TouchPhase::Moved, 5000.0f); // 41 units in one frame
    Frame();
    // 5000 * 0.5 is 2500 units a second, so any frame longer than 0.0012 s would carry the anchor
    // past 3 without the clamp.
    EXPECT_FLOAT_EQ(X(controller), 3.0f);
}

TEST_F(ControllerTest, TheOutermostMemberBlocksSteeringTowardItsSide) {
    struct Case {
        const char* name;
        std::vector<Vector3> members;
        float dragPixels;
        bool moves;
    };
    // The member at exactly -3.0 already blocks, so reaching the band's limit counts as being at
    // the edge. Each edge is tried in both directions, because a blocked crowd must still be able
    // to steer away from it.
    const Case cases[] = {
        {"left edge, drag left", {{-3.0f, 0, 0}, {1, 0, 0}, {0, 0, 0}, {0, 0, 0}}, -60.0f, false},
        {"left edge, drag right", {{-3.0f, 0, 0}, {1, 0, 0}, {0, 0, 0}, {0, 0, 0}}, 60.0f, true},
        {"right edge, drag right", {{-1, 0, 0}, {3.2f, 0, 0}, {0, 0, 0}, {0, 0, 0}}, 60.0f, false},
        {"right edge, drag left", {{-1, 0, 0}, {3.2f, 0, 0}, {0, 0, 0}, {0, 0, 0}}, -60.0f, true},
        // The newest members block as the first do: none of them may run off the road.
        {"newest beyond the edge", {{-1, 0, 0}, {1, 0, 0}, {0, 0, 0}, {-3.5f, 0, 0}}, -60.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Controller& controller = MakePlayer(c.members);
        EventManager::EmitEvent(T::TAP_TO_PLAY);
        Touch(TouchPhase::Began, 300.0f);
        Frame();
        Touch(TouchPhase::Moved, 300.0f + c.dragPixels);
        Frame();
        // An exact comparison works because the anchor starts at 0 and a blocked step adds nothing
        // to it.
        EXPECT_EQ(X(controller) != 0.0f, c.moves);
        Touch(TouchPhase::Ended, 300.0f + c.dragPixels);
        Frame();
        Engine::Object::DestroyImmediate(&controller.GetGameObject());
        Frame();
    }
}

TEST_F(ControllerTest, AFightStopsTheCrowdAndItRunsOnAfterTheDelay) {
    Controller& controller = MakePlayer();
    EventManager::EmitEvent(T::TAP_TO_PLAY);
    // The comparison covers order as well: moving forward comes before steering.
    EXPECT_EQ(controller.Updater(), (std::vector<Action>{Action::MoveForward, Action::Steering}));
    EventManager::EmitEvent(T::FIRST_CONTACT_WITH_ENEMY, Vector3(0, 0, 5));
    EXPECT_TRUE(controller.Updater().empty());
    const float z = Z(controller);
    Frame();
    EXPECT_FLOAT_EQ(Z(controller), z);

    EventManager::EmitEvent(T::ALL_HUMAN_IN_CROWD_ENEMY_DESTROY);
    RunFrames(1, 0.16);
    // Still stopped after 0.16 s and running again after 0.18 s in all, which brackets the delay
    // between those two times.
    EXPECT_TRUE(controller.Updater().empty());
    RunFrames(1, 0.02);
    EXPECT_EQ(controller.Updater(), (std::vector<Action>{Action::MoveForward, Action::Steering}));
}

TEST_F(ControllerTest, AnEnemyCrowdDyingWithoutAFightDoublesTheUpdater) {
    Controller& controller = MakePlayer();
    EventManager::EmitEvent(T::TAP_TO_PLAY);
    EventManager::EmitEvent(T::ALL_HUMAN_IN_CROWD_ENEMY_DESTROY);
    // 0.2 s is longer than the restart delay, so the second pair of actions has been added by now.
    // With no fight before it, the first pair was never taken out.
    RunFrames(1, 0.2);
    EXPECT_EQ(controller.Updater(), (std::vector<Action>{Action::MoveForward, Action::Steering,
                                                         Action::MoveForward, Action::Steering}));
    float z = Z(controller);
    Frame();
    // Each MoveForward entry takes its own step, so two of them run at 24 units a second.
    EXPECT_NEAR(Z(controller) - z, 2.0f * SPEED * static_cast<float>(frameTime), 1e-4f);

    Touch(TouchPhase::Began, 300.0f);
    Frame();
    const float x = X(controller);
    Touch(TouchPhase::Moved, 360.0f);
    Frame();
    // Only the first steering copy moves: the second sees a delta of zero.
    EXPECT_NEAR(X(controller) - x, 60.0f * SENSITIVITY * static_cast<float>(frameTime), 1e-5f);

    // The next fight takes one copy out.
    EventManager::EmitEvent(T::FIRST_CONTACT_WITH_ENEMY, Vector3(0, 0, 5));
    // A fight removes one entry of each action rather than clearing the list, so here the crowd
    // keeps running at its single speed.
    EXPECT_EQ(controller.Updater(), (std::vector<Action>{Action::MoveForward, Action::Steering}));
    z = Z(controller);
    Frame();
    EXPECT_NEAR(Z(controller) - z, SPEED * static_cast<float>(frameTime), 1e-4f);
}

TEST_F(ControllerTest, TheBossFightKeepsTheCrowdRunningButIgnoresTheFinger) {
    Controller& controller = MakePlayer();
    EventManager::EmitEvent(T::TAP_TO_PLAY);
    EventManager::EmitEvent(T::START_BOSS_FIGHT);
    // The boss fight takes out steering alone, which is why the drag below changes z but not x.
    EXPECT_EQ(controller.Updater(), (std::vector<Action>{Action::MoveForward}));
    Touch(TouchPhase::Began, 300.0f);
    Frame();
    const Vector3 before = controller.GetTransform().GetPosition();
    Touch(TouchPhase::Moved, 400.0f);
    Frame();
    EXPECT_FLOAT_EQ(X(controller), before.x);
    EXPECT_GT(Z(controller), before.z);
}

TEST_F(ControllerTest, TheFinaleClearsTheUpdater) {
    for (const std::string_view event : {T::WIN, T::ALL_HUMAN_IN_CROWD_BOSS_DESTROY}) {
        SCOPED_TRACE(event);
        Controller& controller = MakePlayer();
        EventManager::EmitEvent(T::TAP_TO_PLAY);
        EventManager::EmitEvent(event);
        EXPECT_TRUE(controller.Updater().empty());
        // Destroyed so that the next event is not also heard by this round's controller.
        Engine::Object::DestroyImmediate(&controller.GetGameObject());
    }
}

TEST_F(ControllerTest, BlockingMoveSiteStopsSteeringOnly) {
    Controller& controller = MakePlayer();
    EventManager::EmitEvent(T::TAP_TO_PLAY);
    Controller::SetBlockingMoveSite(true);
    Touch(TouchPhase::Began, 300.0f);
    Frame();
    Touch(TouchPhase::Moved, 400.0f);
    Frame();
    // The block holds x at 0 while the forward action goes on.
    EXPECT_FLOAT_EQ(X(controller), 0.0f);
    EXPECT_GT(Z(controller), 0.0f);
    // The last position was not updated while blocked: the first free step takes the whole drag.
    Controller::SetBlockingMoveSite(false);
    // No new touch is fed: the finger still rests at 400 and the drag is measured from 300, where
    // it began.
    Frame();
    EXPECT_NEAR(X(controller), 100.0f * SENSITIVITY * static_cast<float>(frameTime), 1e-5f);
}

TEST_F(ControllerTest, ConstantsAreReadAgainOnUpdateConstants) {
    Controller& controller = MakePlayer();
    Modules::Saves::Saves::MoveSpeedZ().SetValue(6.0f);
    // The controller keeps its own copy of the speed, so a saved value has no effect until
    // UPDATE_CONSTANTS arrives.
    EXPECT_FLOAT_EQ(controller.SpeedZ(), SPEED);
    EventManager::EmitEvent(T::UPDATE_CONSTANTS);
    EXPECT_FLOAT_EQ(controller.SpeedZ(), 6.0f);
}

TEST_F(ControllerTest, ADisabledControllerHearsNoEvent) {
    Controller& controller = MakePlayer();
    EventManager::EmitEvent(T::TAP_TO_PLAY);
    // Disabled after the tap, so the list holds one pair that the events below could change.
    controller.SetEnabled(false);
    EventManager::EmitEvent(T::FIRST_CONTACT_WITH_ENEMY, Vector3(0, 0, 5));
    EventManager::EmitEvent(T::WIN);
    EventManager::EmitEvent(T::START_BOSS_FIGHT);
    EventManager::EmitEvent(T::ALL_HUMAN_IN_CROWD_BOSS_DESTROY);
    EventManager::EmitEvent(T::TAP_TO_PLAY);
    EventManager::EmitEvent(T::ALL_HUMAN_IN_CROWD_ENEMY_DESTROY);
    Modules::Saves::Saves::MoveSpeedZ().SetValue(6.0f);
    EventManager::EmitEvent(T::UPDATE_CONSTANTS);
    // Long enough for a delayed restart to show up. Had the events been heard, the finale would
    // have emptied the list, the second tap would have added a pair and the enemy crowd's end
    // another, leaving four actions instead of two.
    RunFrames(1, 0.2);
    EXPECT_EQ(controller.Updater(), (std::vector<Action>{Action::MoveForward, Action::Steering}));
    EXPECT_FLOAT_EQ(controller.SpeedZ(), SPEED);
}

} // namespace
} // namespace Tavrel::Testing
