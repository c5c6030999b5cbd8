#pragma once
// UiScreen: the screen the interface is laid out for — its size in pixels, its safe area and its
// density. The platform layer (or a test, or the screenshot mode) sets it; canvases read it when
// they lay out. One value per process, like Input. Main thread only.
//
// Density: the drag threshold is a physical length, so the event system needs pixels per inch.
// When the platform does not know it (desktops, offscreen), Dpi() answers as if the screen's
// height were ASSUMED_HEIGHT_MM tall, the height of a typical phone screen.
#include "engine/core/MathTypes.h"
#include "engine/ui/UiRect.h"

namespace Engine {

class UiScreen {
public:
    static constexpr float ASSUMED_HEIGHT_MM = 140.0f;

    /// Screen size in pixels (default 1080 x 1920).
    static Vector2Int Size();
    /// The part of the screen clear of notches and rounded corners, in pixels from the bottom left
    /// (default: the whole screen).
    static UiRect SafeArea();
    /// Pixels per inch: the one set, else derived from ASSUMED_HEIGHT_MM.
    static float Dpi();
    /// Pixels in `millimetres` of screen.
    static float MillimetresToPixels(float millimetres) { return millimetres * Dpi() / 25.4f; }

    /// Sets the screen; a safe area of zero size means the whole screen; dpi 0 means unknown.
    static void Set(const Vector2Int& size, const UiRect& safeArea = {}, float dpi = 0.0f);
    /// Back to the defaults (tests).
    static void Reset();

    /// Changes on every Set that changes something (canvases compare it to know the screen changed).
    static unsigned Version();
};

} // namespace Engine
