#pragma once
// RenderTarget: an offscreen picture of a given size (colour, depth and stencil), multisampled
// when asked, that the renderer draws into for screenshots and render tests. Needs a current GL
// context for its whole life. Main thread only.
#include "engine/render/Image.h"

#include <epoxy/gl.h>

namespace Engine {

class RenderTarget {
public:
    /// `samples` 0 or 1: no multisampling.
    RenderTarget(int width, int height, int samples = 4);
    ~RenderTarget();
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;

    /// False when the driver refused the framebuffer (logged).
    bool IsValid() const { return _valid; }
    int Width() const { return _width; }
    int Height() const { return _height; }

    /// Makes it the framebuffer drawn into.
    void Bind() const;
    /// The picture as RGBA rows from the top (resolving the multisampled copy first).
    Image ReadPixels() const;

private:
    int _width;
    int _height;
    int _samples;
    bool _valid = false;
    GLuint _framebuffer = 0;
    GLuint _colour = 0;
    GLuint _depthStencil = 0;
    GLuint _resolveFramebuffer = 0;
    GLuint _resolveColour = 0;
};

} // namespace Engine
