#pragma once
// ScreenCapture: reads pixels of the framebuffer bound for reading now — the window's back buffer
// before it is presented, or an offscreen target — as an Image with rows from the top.
// Needs a current GL context; main thread only.
#include "engine/render/Image.h"

namespace Engine {

class ScreenCapture {
public:
    /// The rectangle (GL window coordinates, origin at the bottom left) of the read framebuffer.
    static Image Read(int x, int y, int width, int height);
    /// The rectangle of the window's back buffer: what the next present will show.
    static Image ReadBackBuffer(int x, int y, int width, int height);
};

} // namespace Engine
