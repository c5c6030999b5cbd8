#pragma once
// Touch and TouchPhase: one finger on the screen as Input reports it for the current frame.
#include "engine/core/MathTypes.h"

namespace Engine {

enum class TouchPhase {
    /// The finger went down (shown for exactly one frame; deltaPosition is zero).
    Began,
    /// Down and moved since the last frame.
    Moved,
    /// Down and not moved since the last frame.
    Stationary,
    /// Lifted (shown for exactly one frame, then the touch is gone).
    Ended,
    /// Taken away by the system (a call, a gesture); shown for one frame like Ended.
    Canceled,
};

struct Touch {
    /// Stable for the life of the touch; the mouse acting as a finger is 0.
    int fingerId = 0;
    /// Pixels, origin at the bottom left of the screen.
    Vector2 position{0.0f, 0.0f};
    /// Pixels moved since the last frame.
    Vector2 deltaPosition{0.0f, 0.0f};
    TouchPhase phase = TouchPhase::Began;
};

} // namespace Engine
