#pragma once
// UiDriver: works the interface the way a finger does, for tests and the autoplay bot. It finds
// controls by object path or name and feeds touches into Input — the real input path the
// platform uses — one step per frame: a tap is a touch down and, the next frame, up at the
// control's screen position; a drag is a touch down, moves spread over the given frames, and up;
// a wait is frames with no step (the finger off the screen).
//
// Two ways to run the steps: Feed() feeds the next queued step and is called once per frame from
// the loop's input hook (the bot); RunQueued(loop) ticks the loop until the queue is empty (tests).
// The touches use finger 0, the first touch, which drives the interface. Main thread only.
#include "engine/core/MathTypes.h"
#include "engine/core/Touch.h"

#include <deque>
#include <string_view>

namespace Engine {

class Loop;
class RectTransform;

class UiDriver {
public:
    /// The RectTransform of an active object: by path from a root ("Canvas/Start/Play") when the
    /// text has a slash, else the first active object of that name; null when none.
    static RectTransform* Find(std::string_view pathOrName);
    /// The centre of the control's rectangle in screen pixels (its canvas laid out first).
    static Vector2 ScreenPositionOf(RectTransform& control);

    /// Whether a press on the control that began this frame would reach it: every press filter on
    /// it and its parents accepts it (a panel that has just opened refuses presses for a moment).
    /// Asked from the loop's input hook, it judges the press the frame is about to read.
    static bool AcceptsPressNow(const RectTransform& control);

    /// Queues a tap on the control; false (nothing queued) when it is not found.
    bool QueueTap(std::string_view pathOrName);
    void QueueTapAt(const Vector2& screenPosition);
    /// Queues a drag from `from` to `to` (pixels), moving over `frames` frames (at least 1).
    void QueueDrag(const Vector2& from, const Vector2& to, int frames);
    /// Queues `frames` frames with no step.
    void QueueWait(int frames);

    /// Feeds the next step into Input; false when the queue was empty.
    bool Feed();
    bool IsIdle() const { return _steps.empty(); }
    /// Ticks `loop` at `frameTime` until every queued step has been fed and seen by one frame.
    void RunQueued(Loop& loop, double frameTime = 1.0 / 60.0);

    /// Queue and run at once.
    bool Tap(Loop& loop, std::string_view pathOrName);
    void Drag(Loop& loop, const Vector2& from, const Vector2& to, int frames);

private:
    struct Step {
        TouchPhase phase;
        Vector2 position;
        bool wait = false; // a frame with no touch event
    };
    std::deque<Step> _steps;
};

} // namespace Engine
