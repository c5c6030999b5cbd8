#pragma once
// Input: the keys, mouse and touches of the current frame, as gameplay and UI code read them.
//
// Two sides. The feeding side (the platform layer, a test or a bot) reports raw events whenever
// they happen between frames: FeedKey, FeedMouseButton, FeedMousePosition, FeedTouch. The frame
// loop calls BeginFrame once at the start of every frame, which publishes what was fed since the
// previous frame; all reads then answer for that frame until the next BeginFrame.
//
// Rules:
// - A key or button that went down (up) since the last frame reads GetKeyDown (GetKeyUp) for that
//   one frame, even when it was pressed and released between two frames (then both read true in
//   the same frame and GetKey reads false). GetKey is the state at the start of the frame.
// - Mouse buttons are also keys: button n is KeyCode::Mouse0 + n, fed and read either way.
// - A touch shows Began on its first frame, then Moved (its position changed) or Stationary,
//   then Ended or Canceled on the frame it lifted; it is gone the frame after. A touch that began
//   and lifted between two frames still shows Began, and Ended on the next frame. A finger that
//   lifts and touches again before its Ended was shown begins anew on the frame after the Ended.
// - Touches are listed in the order they began, so GetTouch(0) is the oldest finger still down.
// - While no real touch is listed, the mouse acts as touch 0 (fingerId 0): pressing the left
//   button begins it, moving with the button held moves it, releasing ends it.
// - Positions are in pixels, origin at the bottom left of the screen (the platform flips its y).
// - At most MAX_TOUCHES fingers are tracked; further fingers are ignored until one is gone.
// - Nothing allocates after start-up. Main thread only.
#include "engine/core/KeyCode.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Touch.h"

namespace Engine {

class Input {
public:
    static constexpr int MAX_TOUCHES = 10;

    /// Touches this frame, the mouse's stand-in touch included.
    static int TouchCount();
    /// Touch `index` of this frame, 0 <= index < TouchCount() (a programmer error otherwise).
    static Touch GetTouch(int index);

    /// Held at the start of this frame.
    static bool GetKey(KeyCode key);
    /// Went down since the previous frame.
    static bool GetKeyDown(KeyCode key);
    /// Went up since the previous frame.
    static bool GetKeyUp(KeyCode key);
    /// Mouse buttons 0 left, 1 right, 2 middle, 3 and 4 side; other numbers read false.
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    /// Pointer position in pixels (bottom-left origin) at the start of this frame.
    static Vector2 MousePosition();
    /// True when any key or mouse button went down since the previous frame (touches do not count).
    static bool AnyKeyDown();

    /// Feeding side, between frames. Repeats of the current state (key-repeat) change nothing;
    /// KeyCode::None and unknown buttons are ignored.
    static void FeedKey(KeyCode key, bool down);
    static void FeedMouseButton(int button, bool down);
    static void FeedMousePosition(const Vector2& position);
    /// A touch event: Began starts a finger, Moved/Stationary update it, Ended/Canceled lift it.
    /// Events for a finger that is not down (other than Began) are ignored, as is a Began for a
    /// finger that is already down (taken as a move).
    static void FeedTouch(int fingerId, TouchPhase phase, const Vector2& position);

    /// Publishes what was fed since the previous call; the frame loop calls it once per frame.
    static void BeginFrame();
    /// Forgets everything, fed and published (tests, loss of focus).
    static void Reset();

private:
    struct State;
    static State& Get();
};

} // namespace Engine
