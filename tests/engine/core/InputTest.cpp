/*
 * Feeds raw key, mouse and touch events to Input and checks what a frame then reports. The Feed
 * calls gather events between frames, and BeginFrame turns them into the state that the getters
 * show, so a fed event stays unseen until the next BeginFrame. Down and up edges last a single
 * frame, touches move through their phases from frame to frame, and the mouse stands in for a
 * touch while no finger is down. The touch tests are tables of frames played by RunScript.
 */
#include "engine/core/Input.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace Engine {
namespace {

class InputTest : public ::testing::Test {
protected:
    // Input is reached through static calls and its state would carry over from one test to the
    // next, so it is cleared on both sides of a test.
    void SetUp() override { Input::Reset(); }
    void TearDown() override { Input::Reset(); }
};

TEST_F(InputTest, KeyDownAndUpLastOneFrame) {
    Input::FeedKey(KeyCode::A, true);
    EXPECT_FALSE(Input::GetKey(KeyCode::A)); // nothing shows before the frame begins
    Input::BeginFrame();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::A));
    EXPECT_TRUE(Input::GetKey(KeyCode::A));
    EXPECT_TRUE(Input::AnyKeyDown());

    // A second down event for a key that is already held must not raise a new down edge; the key
    // simply stays held.
    Input::FeedKey(KeyCode::A, true); // key repeat from the platform
    Input::BeginFrame();
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::A));
    EXPECT_TRUE(Input::GetKey(KeyCode::A));
    EXPECT_FALSE(Input::AnyKeyDown());

    Input::FeedKey(KeyCode::A, false);
    Input::BeginFrame();
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::A));
    EXPECT_FALSE(Input::GetKey(KeyCode::A));
    // Nothing is fed before this frame, so the up edge has to expire by itself.
    Input::BeginFrame();
    EXPECT_FALSE(Input::GetKeyUp(KeyCode::A));
    EXPECT_FALSE(Input::GetKey(KeyCode::B));
}

TEST_F(InputTest, PressAndReleaseBetweenFramesStillRegisters) {
    // The key is already up when the frame begins. If just the latest state were kept, this press
    // would be lost, so both edges are reported while GetKey says false.
    Input::FeedKey(KeyCode::Space, true);
    Input::FeedKey(KeyCode::Space, false);
    Input::FeedMouseButton(1, true);
    Input::FeedMouseButton(1, false);
    Input::BeginFrame();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Space));
    EXPECT_FALSE(Input::GetKey(KeyCode::Space));
    EXPECT_TRUE(Input::GetMouseButtonDown(1));
    EXPECT_TRUE(Input::GetMouseButtonUp(1));
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Mouse1));
    Input::BeginFrame();
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Space));
    EXPECT_FALSE(Input::GetMouseButtonDown(1));
    // An index that was never fed reads as not pressed.
    EXPECT_FALSE(Input::GetMouseButton(7));
}

// One frame of a touch script: what is fed before the frame, then what touch 0 shows.
struct Frame {
    // May be empty, which means a frame without new events.
    std::function<void()> feed;
    int touchCount;
    // This field and those below it are compared only when touchCount is not 0, so rows for empty
    // frames hold filler values.
    int fingerId;
    TouchPhase phase;
    Vector2 position;
    Vector2 delta;
};

// Plays one row per frame. Touch state carries over from row to row, so rows cannot be reordered
// or removed on their own.
void RunScript(const std::vector<Frame>& frames) {
    for (size_t i = 0; i < frames.size(); ++i) {
        const Frame& frame = frames[i];
        SCOPED_TRACE(::testing::Message() << "frame " << i);
        if (frame.feed) {
            frame.feed();
        }
        Input::BeginFrame();
        // A failed ASSERT returns from this helper, so GetTouch(0) is not reached with an
        // unexpected count; the calling test itself carries on after RunScript.
        ASSERT_EQ(Input::TouchCount(), frame.touchCount);
        if (frame.touchCount == 0) {
            continue;
        }
        const Touch touch = Input::GetTouch(0);
        EXPECT_EQ(touch.fingerId, frame.fingerId);
        EXPECT_EQ(touch.phase, frame.phase);
        EXPECT_EQ(touch.position, frame.position);
        EXPECT_EQ(touch.deltaPosition, frame.delta);
    }
}

TEST_F(InputTest, TouchPhasesAcrossFrames) {
    RunScript({
        {[] {
             Input::FeedTouch(3, TouchPhase::Began, {10, 20});
         },
         1,
         3,
         TouchPhase::Began,
         {10, 20},
         {0, 0}},
        {nullptr, 1, 3, TouchPhase::Stationary, {10, 20}, {0, 0}},
        {[] {
             // Two moves in one frame merge into a single Moved: the position is the last one fed,
             // and the delta is counted from the previous frame, 15 - 10 = 5.
             Input::FeedTouch(3, TouchPhase::Moved, {12, 20});
             Input::FeedTouch(3, TouchPhase::Moved, {15, 20});
         },
         1,
         3,
         TouchPhase::Moved,
         {15, 20},
         {5, 0}},
        {[] {
             // The final event may carry movement too: the ending touch reports 26 - 20 = 6.
             Input::FeedTouch(3, TouchPhase::Ended, {15, 26});
         },
         1,
         3,
         TouchPhase::Ended,
         {15, 26},
         {0, 6}},
        {nullptr, 0, 0, TouchPhase::Began, {}, {}},
        // Events for a finger that is not down are ignored.
        {[] {
             Input::FeedTouch(3, TouchPhase::Moved, {1, 1});
         },
         0,
         0,
         TouchPhase::Began,
         {},
         {}},
    });
}

TEST_F(InputTest, QuickTapsBetweenFramesShowEveryPhase) {
    RunScript({
        // Down and up between two frames: Began, then Ended, then gone.
        {[] {
             // The touch is stretched over two frames so that neither phase is lost. The first
             // frame already shows the final position 6, 5, yet its delta is zero, as for any
             // touch that begins here.
             Input::FeedTouch(1, TouchPhase::Began, {5, 5});
             Input::FeedTouch(1, TouchPhase::Ended, {6, 5});
         },
         1,
         1,
         TouchPhase::Began,
         {6, 5},
         {0, 0}},
        {nullptr, 1, 1, TouchPhase::Ended, {6, 5}, {0, 0}},
        {nullptr, 0, 0, TouchPhase::Began, {}, {}},
        {[] {
             Input::FeedTouch(1, TouchPhase::Began, {1, 1});
         },
         1,
         1,
         TouchPhase::Began,
         {1, 1},
         {0, 0}},
        // Lift and touch again between frames: the old touch ends, the new one begins after it.
        {[] {
             // Both touches use finger 1. The count stays at 1 because the new Began is held back
             // until the canceled touch has been shown for a frame.
             Input::FeedTouch(1, TouchPhase::Canceled, {2, 1});
             Input::FeedTouch(1, TouchPhase::Began, {50, 50});
         },
         1,
         1,
         TouchPhase::Canceled,
         {2, 1},
         {1, 0}},
        {nullptr, 1, 1, TouchPhase::Began, {50, 50}, {0, 0}},
        {nullptr, 1, 1, TouchPhase::Stationary, {50, 50}, {0, 0}},
    });
}

TEST_F(InputTest, TouchesAreListedOldestFirst) {
    // Finger 8 goes down a frame before finger 2, so the order checked below follows age and not
    // the finger number.
    Input::FeedTouch(8, TouchPhase::Began, {1, 1});
    Input::BeginFrame();
    Input::FeedTouch(2, TouchPhase::Began, {2, 2});
    Input::BeginFrame();
    ASSERT_EQ(Input::TouchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 8);
    EXPECT_EQ(Input::GetTouch(1).fingerId, 2);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Began);

    Input::FeedTouch(8, TouchPhase::Ended, {1, 1});
    // This frame still lists finger 8 with its Ended phase; the next one drops it, and finger 2
    // moves down to index 0.
    Input::BeginFrame();
    Input::BeginFrame();
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 2);

    // Fingers beyond the tracked number are ignored.
    for (int finger = 100; finger < 100 + Input::MAX_TOUCHES; ++finger) {
        Input::FeedTouch(finger, TouchPhase::Began, {0, 0});
    }
    Input::BeginFrame();
    EXPECT_EQ(Input::TouchCount(), Input::MAX_TOUCHES);
}

TEST_F(InputTest, MouseActsAsTouchZeroWhileNoFingerIsDown) {
    RunScript({
        {[] {
             // Moving the mouse with no button held produces no touch, but the position is
             // remembered for the press in the next row.
             Input::FeedMousePosition({100, 200});
         },
         0,
         0,
         TouchPhase::Began,
         {},
         {}},
        {[] { Input::FeedMouseButton(0, true); }, 1, 0, TouchPhase::Began, {100, 200}, {0, 0}},
        {[] {
             // Button 0 is still held from the row before, so this is a drag: 130 - 100 = 30 and
             // 190 - 200 = -10.
             Input::FeedMousePosition({130, 190});
         },
         1,
         0,
         TouchPhase::Moved,
         {130, 190},
         {30, -10}},
        {nullptr, 1, 0, TouchPhase::Stationary, {130, 190}, {0, 0}},
        // A real finger takes over the list while it is down.
        {[] {
             // Button 0 stays down through these rows. The mouse's touch is hidden, not ended, and
             // reports its own Ended at 130, 190 when the button is released after finger 4 has
             // gone.
             Input::FeedTouch(4, TouchPhase::Began, {7, 7});
         },
         1,
         4,
         TouchPhase::Began,
         {7, 7},
         {0, 0}},
        {[] {
             Input::FeedTouch(4, TouchPhase::Ended, {7, 7});
         },
         1,
         4,
         TouchPhase::Ended,
         {7, 7},
         {0, 0}},
        {[] { Input::FeedMouseButton(0, false); }, 1, 0, TouchPhase::Ended, {130, 190}, {0, 0}},
        {nullptr, 0, 0, TouchPhase::Began, {}, {}},
        // A click between frames: Began, then Ended.
        {[] {
             Input::FeedMouseButton(0, true);
             Input::FeedMouseButton(0, false);
         },
         1,
         0,
         TouchPhase::Began,
         {130, 190},
         {0, 0}},
        {nullptr, 1, 0, TouchPhase::Ended, {130, 190}, {0, 0}},
        {nullptr, 0, 0, TouchPhase::Began, {}, {}},
    });
    EXPECT_EQ(Input::MousePosition(), Vector2(130, 190));
}

TEST_F(InputTest, MouseButtonsAndKeysStayInStep) {
    // The press is fed as a key, yet it must count as mouse button 0 as well and start the mouse's
    // touch.
    Input::FeedKey(KeyCode::Mouse0, true);
    Input::BeginFrame();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::TouchCount(), 1);

    // Reset takes effect at once, without a BeginFrame, and the button that was held does not come
    // back as a press or a touch in the next frame.
    Input::Reset();
    EXPECT_FALSE(Input::GetMouseButton(0));
    Input::BeginFrame();
    EXPECT_EQ(Input::TouchCount(), 0);
    EXPECT_FALSE(Input::AnyKeyDown());
}

} // namespace
} // namespace Engine
