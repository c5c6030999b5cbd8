/*
 * Copies a rectangle of GL pixels into an Image in system memory, flipping the row order on the
 * way.
 */
#include "engine/render/ScreenCapture.h"

#include <cstring>
#include <epoxy/gl.h>
#include <vector>

namespace Engine {

Image ScreenCapture::Read(int x, int y, int width, int height) {
    Image image;
    // A rectangle without area returns the default Image before any GL call.
    if (width <= 0 || height <= 0) {
        return image;
    }
    image.width = width;
    image.height = height;
    image.rgba.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    // Rows must be exactly width * 4 bytes for the copy below; an alignment of 8 would pad a
    // 3-pixel row from 12 to 16 bytes.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    std::vector<uint8_t> bottomUp(image.rgba.size());
    glReadPixels(x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    // GL rows start at the bottom; images start at the top.
    const size_t row = static_cast<size_t>(width) * 4;
    for (int line = 0; line < height; ++line) {
        std::memcpy(&image.rgba[static_cast<size_t>(line) * row],
                    &bottomUp[static_cast<size_t>(height - 1 - line) * row], row);
    }
    return image;
}

Image ScreenCapture::ReadBackBuffer(int x, int y, int width, int height) {
    // The read binding stays on framebuffer 0 after the call.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glReadBuffer(GL_BACK);
    return Read(x, y, width, height);
}

} // namespace Engine
