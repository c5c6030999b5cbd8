#pragma once
// PreviewRenderer: pictures of single meshes made at run time — a figure's idle pose in a store
// cell — drawn by the renderer that exists into an offscreen target with their own eye, light
// and a transparent background, then read back into an Image. Each (mesh, material, size) is
// drawn once, on first use, and kept for the run, so a cell that asks every frame costs a map
// look-up. The picture is an ordinary Image: interface images show it as a sprite and upload it
// like any other picture.
//
// Framing: the mesh is turned a little towards the viewer's left (three-quarter view of a figure
// facing +Z), and its bounds fill `FILL` of the picture's height or width, whichever binds
// first, centred; a sun from above, the front and the left, sky and ground ambient.
// Colours are straight (not premultiplied) alpha, like a PNG: edge pixels keep their colour.
//
// The first one made while none exists is the current one (the app makes it beside its Renderer;
// a run without GL has none). Needs a current GL context for its whole life; must not outlive
// the renderer it draws with. Main thread only, outside Renderer::Render (it binds its own
// framebuffer, then the one bound before).
#include "engine/core/MathTypes.h"
#include "engine/render/Image.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

#include <map>
#include <memory>
#include <tuple>

namespace Engine {

class Renderer;

class PreviewRenderer {
public:
    /// Share of the picture's height (or width) the mesh's bounds fill.
    static constexpr float FILL = 0.86f;
    /// Turn of the mesh about +Y, degrees (positive shows the figure's right side).
    static constexpr float TURN_DEGREES = 24.0f;
    /// Largest picture side, pixels.
    static constexpr int MAX_SIZE = 1024;

    /// Draws with `renderer`, which must outlive it.
    explicit PreviewRenderer(Renderer& renderer);
    ~PreviewRenderer();
    PreviewRenderer(const PreviewRenderer&) = delete;
    PreviewRenderer& operator=(const PreviewRenderer&) = delete;

    /// The current one, or null (no GL in this run).
    static PreviewRenderer* Current();

    /// The picture of `mesh` drawn with `material` (null: plain white), `width` x `height`
    /// pixels (clamped to 1..MAX_SIZE); null when the mesh is null or the target or renderer
    /// cannot draw (logged). The same shared picture for the same arguments all run long.
    std::shared_ptr<const Image> Render(const std::shared_ptr<Mesh>& mesh,
                                        const std::shared_ptr<Material>& material, int width, int height);

    /// Through the current preview renderer; without one (a run without GL) null, with one info
    /// line the first time in the run, so callers keep their plain look.
    static std::shared_ptr<const Image> RenderWithCurrent(const std::shared_ptr<Mesh>& mesh,
                                                          const std::shared_ptr<Material>& material,
                                                          int width, int height);

    /// Pictures drawn so far (not counting the ones served from the cache).
    int RenderCount() const { return _renders; }

private:
    using Key = std::tuple<const Mesh*, const Material*, int, int>;
    struct Entry {
        // Held so that the key's addresses cannot be reused by other meshes or materials.
        std::shared_ptr<Mesh> mesh;
        std::shared_ptr<Material> material;
        std::shared_ptr<const Image> picture;
    };

    std::shared_ptr<const Image> Draw(const std::shared_ptr<Mesh>& mesh, const Material& material, int width,
                                      int height);

    Renderer& _renderer;
    std::shared_ptr<Material> _white;
    std::map<Key, Entry> _pictures;
    int _renders = 0;
};

} // namespace Engine
