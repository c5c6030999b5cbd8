#pragma once
// Renderer: draws the world's cameras with OpenGL — the GPU half of rendering. Each frame, for
// every enabled camera by depth: clear (sky gradient, colour, depth or nothing), gather and batch
// the enabled mesh renderers (DrawListBuilder), draw the opaque batches instanced, the planar
// shadows on the road plane in `_ShadowColor` (each pixel darkened once, however many shadows
// overlap), then the transparent objects back to front, then the labels (TextRenderer).
//
// Needs a current GL 3.3 core (or ES 3.0) context for its whole life; the platform makes it.
// Main thread only; call Render from the loop's render hook.
#include "engine/render/DrawList.h"
#include "engine/render/DrawListBuilder.h"
#include "engine/render/RenderStats.h"

#include <functional>
#include <memory>

namespace Engine {

class GpuProgram;
class GpuResourceCache;
class Material;
class TextRenderer;
class ParticleRenderer;

struct Viewport {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

class Renderer {
public:
    Renderer();
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    /// False when a shader failed to build (logged); Render then draws nothing.
    bool IsReady() const;

    /// Clears `drawable` (the whole framebuffer) to black: the bars around the game viewport.
    void ClearBars(const Viewport& drawable);
    /// Draws every camera into `viewport` of the framebuffer bound now.
    void Render(const Viewport& viewport);

    /// Drawn after every camera into the same viewport (the interface); returns its draw calls.
    void SetOverlay(std::function<int(const Viewport&)> overlay) { _overlay = std::move(overlay); }

    /// Debug switch for measuring: one draw call per renderer, no instancing.
    void SetPerRendererSubmission(bool perRenderer) { _builder.perRendererBatches = perRenderer; }
    bool IsPerRendererSubmission() const { return _builder.perRendererBatches; }

    /// What the last Render cost.
    const RenderStats& LastStats() const { return _stats; }
    /// The last camera's batches (for tests and the debug panel).
    const DrawList& LastDrawList() const { return _list; }

private:
    void DrawSky(float horizon);
    void DrawBatches(const std::vector<DrawBatch>& batches, bool shadows);
    void ApplyMaterial(const Material& material);
    void PointInstances(uint32_t firstInstance) const;

    std::unique_ptr<GpuProgram> _lit;
    std::unique_ptr<GpuProgram> _shadow;
    std::unique_ptr<GpuProgram> _sky;
    std::unique_ptr<GpuResourceCache> _cache;
    std::unique_ptr<TextRenderer> _text; // labels, after the transparent surfaces
    std::unique_ptr<ParticleRenderer> _particles;
    unsigned _instanceBuffer = 0;
    size_t _instanceCapacity = 0;
    unsigned _emptyVertexArray = 0;
    DrawListBuilder _builder;
    DrawList _list;
    RenderStats _stats;
    std::function<int(const Viewport&)> _overlay;
};

} // namespace Engine
