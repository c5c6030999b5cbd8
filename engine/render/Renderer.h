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
#include <vector>

namespace Engine {

class GpuProgram;
class GpuResourceCache;
class TextRenderer;
class ParticleRenderer;

struct Viewport {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

/// One mesh of a still picture (see Renderer::RenderStill).
struct StillItem {
    std::shared_ptr<Mesh> mesh;
    /// Drawn as an opaque or transparent material; must not be null.
    const Material* material = nullptr;
    Matrix4x4 model{1.0f};
    /// Multiplies the material's `_Color`.
    Color tint{1.0f};
};

/// The eye, light and background of a still picture, independent of the world's.
struct StillView {
    Matrix4x4 view{1.0f};
    Matrix4x4 projection{1.0f};
    Vector3 eyePosition{0.0f};
    Vector3 eyeForward{0.0f, 0.0f, 1.0f};
    /// The way the light travels (unit length) and its colour times intensity.
    Vector3 lightDirection{0.0f, -1.0f, 0.0f};
    Vector3 lightColour{1.0f};
    Color ambientSky{0.55f, 0.6f, 0.7f, 1.0f};
    Color ambientGround{0.35f, 0.32f, 0.3f, 1.0f};
    /// What the picture is cleared to (transparent black by default).
    Color background{0.0f};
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

    /// Draws `items` alone into `viewport` of the framebuffer bound now, seen and lit by `view`
    /// and cleared to its background: none of the world's cameras, lights, sky, fog, shadows,
    /// BlinkFX or the overlay. For pictures made at run time (skin previews). Leaves LastStats
    /// and LastDrawList alone.
    void RenderStill(const Viewport& viewport, const StillView& view, const std::vector<StillItem>& items);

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
    struct LitPass {
        Matrix4x4 viewProjection{1.0f};
        Vector3 eyePosition{0.0f};
        Vector3 lightDirection{0.0f};
        Vector3 lightColour{0.0f};
        Color ambientSky{0.0f};
        Color ambientGround{0.0f};
        float blink = 0.0f;
        Color fogColour{0.0f};
        /// Start, end, on (1) or off (0).
        Vector3 fog{0.0f};
    };
    void UseLit(const LitPass& pass);
    void UploadInstances(const DrawList& list);
    void DrawBatches(const DrawList& list, const std::vector<DrawBatch>& batches, bool shadows,
                     RenderStats& stats);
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
    DrawList _stillList;
    RenderStats _stats;
    std::function<int(const Viewport&)> _overlay;
};

} // namespace Engine
