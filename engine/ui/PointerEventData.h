#pragma once
// PointerEventData: what the event system tells a handler about the pointer (the first touch, or
// the mouse acting as it). Positions in screen pixels, bottom-left origin.
#include "engine/core/MathTypes.h"

#include <cstdint>

namespace Engine {

struct PointerEventData {
    /// Where the pointer is now.
    Vector2 position{0.0f};
    /// Pixels moved since the previous event of this press.
    Vector2 delta{0.0f};
    /// Where the press began.
    Vector2 pressPosition{0.0f};
    /// True from the moment the press became a drag.
    bool dragging = false;
    /// The frame the press began in (Time::FrameCount) and its unscaled time (Time::UnscaledTime).
    int64_t pressFrame = 0;
    double pressTime = 0.0;
};

} // namespace Engine
