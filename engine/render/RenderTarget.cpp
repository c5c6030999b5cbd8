/*
 * Creates an offscreen framebuffer, lets the renderer draw into it and reads the picture back.
 * With multisampling there are two framebuffers: drawing goes to the first, and ReadPixels copies
 * it into the second, which has a single sample per pixel. Construction and ReadPixels both leave
 * the default framebuffer bound, so call Bind before drawing each time.
 */
#include "engine/render/RenderTarget.h"

#include "engine/core/Log.h"
#include "engine/render/ScreenCapture.h"

#include <algorithm>
#include <cstring>

namespace Engine {

namespace {

GLuint MakeRenderbuffer(GLenum format, int width, int height, int samples) {
    GLuint buffer = 0;
    glGenRenderbuffers(1, &buffer);
    glBindRenderbuffer(GL_RENDERBUFFER, buffer);
    if (samples > 1) {
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, format, width, height);
    } else {
        glRenderbufferStorage(GL_RENDERBUFFER, format, width, height);
    }
    return buffer;
}

} // namespace

RenderTarget::RenderTarget(int width, int height, int samples)
    : _width(width), _height(height), _samples(samples > 1 ? samples : 0) {
    GLint maxSamples = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    // The request is lowered to what the driver supports: asking for 4 where the limit is 2 gives
    // 2. Colour and depth then use the same count, which a complete framebuffer requires.
    _samples = std::min(_samples, static_cast<int>(maxSamples));

    glGenFramebuffers(1, &_framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
    _colour = MakeRenderbuffer(GL_RGBA8, width, height, _samples);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, _colour);
    _depthStencil = MakeRenderbuffer(GL_DEPTH24_STENCIL8, width, height, _samples);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, _depthStencil);
    _valid = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;

    if (_valid && _samples > 1) {
        glGenFramebuffers(1, &_resolveFramebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, _resolveFramebuffer);
        // Only colour is resolved, so this framebuffer needs no depth or stencil.
        _resolveColour = MakeRenderbuffer(GL_RGBA8, width, height, 0);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, _resolveColour);
        _valid = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    }
    if (!_valid) {
        Log::Error("The GL driver refused an offscreen target of {}x{} ({} samples)", width, height,
                   _samples);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

RenderTarget::~RenderTarget() {
    // Names that were never created are still 0, which GL ignores on deletion.
    glDeleteFramebuffers(1, &_framebuffer);
    glDeleteFramebuffers(1, &_resolveFramebuffer);
    glDeleteRenderbuffers(1, &_colour);
    glDeleteRenderbuffers(1, &_depthStencil);
    glDeleteRenderbuffers(1, &_resolveColour);
}

void RenderTarget::Bind() const {
    glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
}

Image RenderTarget::ReadPixels() const {
    GLuint source = _framebuffer;
    if (_resolveFramebuffer != 0) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, _framebuffer);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, _resolveFramebuffer);
        // Pixels cannot be read directly from a multisampled framebuffer; this blit averages the
        // samples, and needs equal rectangles on both sides.
        glBlitFramebuffer(0, 0, _width, _height, 0, 0, _width, _height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        source = _resolveFramebuffer;
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, source);
    Image image = ScreenCapture::Read(0, 0, _width, _height);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return image;
}

} // namespace Engine
