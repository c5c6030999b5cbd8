#pragma once
// UiRenderer: draws every enabled canvas with OpenGL after the 3D scene — the GPU half of the
// interface (the batches come from the canvases, built on the CPU and tested headless).
// Screen-space canvases are drawn in sorting order over the whole viewport, each batch one draw
// call with its texture (sprites, the glyph atlas pages, or a white texture for plain colour) and
// its mask as a scissor rectangle; world-space canvases are drawn with the main camera, over the
// scene (no depth test). Rounded corners are shaded in the fragment shader.
//
// Attach(renderer) makes the Renderer call it at the end of each Render. Needs a current GL
// context for its whole life and must outlive neither the context nor the renderer it is attached
// to (it detaches itself when destroyed). Main thread only.
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"

#include <epoxy/gl.h>

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace Engine {

class Canvas;
class GpuProgram;
struct UiBatch;

class UiRenderer {
public:
    UiRenderer();
    ~UiRenderer();
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    /// False when the shader failed to build (logged); Draw then draws nothing.
    bool IsReady() const;
    /// Makes `renderer` draw the interface after its cameras.
    void Attach(Renderer& renderer);

    /// Draws every enabled canvas into `viewport`; returns the draw calls issued.
    int Draw(const Viewport& viewport);
    int LastDrawCalls() const { return _drawCalls; }

private:
    struct TextureEntry {
        std::weak_ptr<const Image> owner;
        GLuint texture = 0;
    };
    struct PageEntry {
        GLuint texture = 0;
        uint64_t version = 0;
    };

    void DrawCanvas(Canvas& canvas, const Viewport& viewport);
    GLuint TextureOf(const UiBatch& batch);
    static GLuint Upload(const Image& image, GLuint texture);

    std::unique_ptr<GpuProgram> _program;
    GLuint _vertexArray = 0;
    GLuint _vertexBuffer = 0;
    size_t _bufferCapacity = 0;
    GLuint _white = 0;
    std::unordered_map<const Image*, TextureEntry> _textures;
    std::vector<PageEntry> _pages;
    Renderer* _attached = nullptr; // the renderer calling it, detached in the destructor
    int _drawCalls = 0;
};

} // namespace Engine
