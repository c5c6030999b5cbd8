#pragma once
// Canvas: the root of an interface tree. Every interface object under it (with a RectTransform)
// is laid out against it and drawn by it, in hierarchy order.
//
// Render modes: ScreenSpaceOverlay draws over everything after the 3D scene; ScreenSpaceCamera
// is laid out and drawn the same way here (there is one interface camera; planes in depth are not
// needed by the game); WorldSpace places the canvas's rectangle in the world by its Transform,
// `worldUnitsPerUnit` metres per canvas unit, drawn with the main camera (the boss's health bar).
// World-space canvases take no pointer events.
//
// Scaler (screen space): the canvas is `referenceResolution` (1080 x 1920 portrait) scaled to the
// screen; `matchWidthOrHeight` (0 = match the width, 1 = the height, default 0.5) blends the
// two scale factors in log space: on tall phones (9:19.5, 9:20) the canvas grows taller and a
// little narrower (966 x 2147 units on 1080 x 2400 at 0.5), so anchored layouts keep their shape.
// GetScaleFactor() is screen pixels per canvas unit; glyphs are rasterised at that scale so text stays crisp.
//
// Layout and batches are rebuilt only when marked dirty (RectTransform and graphic setters,
// enabling and disabling interface components, a new screen size); UpdateLayout() and
// UpdateBatches() do nothing otherwise. A graphic that changes alone (a counter's text, a bar's
// fill) keeping its vertex count is patched into the batches in place. Consumers of GetDrawOrder() call
// UpdateLayout() first: the list holds raw pointers that a disable or destroy invalidates (and marks dirty).
// Main thread only.
#include "engine/core/TypeBuilder.h"
#include "engine/ui/UiBatch.h"
#include "engine/ui/UiBehaviour.h"
#include "engine/ui/UiVertex.h"

#include <vector>

namespace Engine {

class CanvasGroup;
class Graphic;
class RectTransform;

enum class CanvasRenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

/// One graphic in draw order with what its ancestors impose on it.
struct CanvasDrawEntry {
    Graphic* graphic = nullptr;
    RectTransform* rect = nullptr;
    /// Index of its nearest canvas group in the canvas's group list, or -1.
    int group = -1;
    /// The intersection of its ancestors' masks (canvas units), when `clipped`.
    UiRect clip;
    bool clipped = false;
    /// Where the last batch build put its vertices (-1: not drawn) and which batch holds them.
    int firstVertex = -1;
    int vertexCount = 0;
    int batch = -1;
};

class Canvas : public UiBehaviour {
public:
    Canvas() = default;
    Canvas(const Canvas& other);
    Canvas& operator=(const Canvas&) = delete;
    ~Canvas() override;

    CanvasRenderMode renderMode = CanvasRenderMode::ScreenSpaceOverlay;
    /// Canvas units of the design (portrait).
    Vector2 referenceResolution{1080.0f, 1920.0f};
    /// 0 matches the width, 1 the height; 0.5 by default.
    float matchWidthOrHeight = 0.5f;
    /// Canvases draw by sorting order (higher on top); equal orders by creation.
    int sortingOrder = 0;
    /// World space: metres per canvas unit.
    float worldUnitsPerUnit = 0.01f;

    /// Screen pixels per canvas unit (1 for world space).
    float GetScaleFactor() const;
    /// The canvas rectangle's size in canvas units (screen space: the screen divided by the scale).
    Vector2 GetSize() const;
    /// The screen's safe area in canvas units (the whole canvas for world space).
    UiRect GetSafeArea() const;
    /// Canvas units hidden at the bottom (top) of the screen by the device.
    float GetBottomUnsafeHeight() const;
    float GetTopUnsafeHeight() const;
    bool IsScreenSpace() const { return renderMode != CanvasRenderMode::WorldSpace; }
    /// World space: canvas units (origin bottom left of its rectangle) to world.
    Matrix4x4 GetWorldMatrix() const;

    void MarkLayoutDirty();
    void MarkBatchDirty() { _batchDirty = true; }
    /// One graphic's geometry changed (`drawIndex`: its place in the draw order as the graphic
    /// last saw it): its vertices are patched in place when their number and texture stay.
    void MarkGraphicDirty(const Graphic& graphic, int drawIndex);
    bool IsLayoutDirty() const;

    /// Lays out again if something marked it dirty or the screen changed.
    void UpdateLayout();
    /// Lays out unconditionally (benchmarks, tests).
    void RebuildLayout();
    /// Builds the batches again if the layout or any graphic changed (lays out first if needed).
    void UpdateBatches();

    const std::vector<CanvasDrawEntry>& GetDrawOrder() const { return _drawOrder; }
    /// The product of the alphas of the group and its ancestors (1 for -1).
    float GetGroupAlpha(int group) const;
    const std::vector<UiVertex>& GetVertices() const { return _vertices; }
    const std::vector<UiBatch>& GetBatches() const { return _batches; }
    /// Grows every time the batches are rebuilt.
    unsigned GetBatchVersion() const { return _batchVersion; }

    UiRole Role() const override { return UiRole::Canvas; }
    void OnEnable() override;
    void OnDisable() override;

    /// Enabled canvases on active objects, by sorting order (equal orders by enabling order).
    /// The list is rebuilt by the next call.
    static const std::vector<Canvas*>& InDrawOrder();
    /// Updates the layout of every enabled canvas.
    static void UpdateAllLayouts();

    static void Reflect(TypeBuilder<Canvas>& type);

private:
    friend class CanvasLayout;

    bool AnyGeometryStale() const;

    struct GroupEntry {
        CanvasGroup* group = nullptr;
        int parent = -1;
        float alphaSeen = 1.0f; // the alpha the batches were built with
    };

    std::vector<CanvasDrawEntry> _drawOrder;
    std::vector<GroupEntry> _groups;
    std::vector<UiVertex> _vertices;
    std::vector<UiBatch> _batches;
    std::vector<int> _dirtyEntries; // draw indices of graphics to patch
    unsigned _batchVersion = 0;
    unsigned _screenVersion = 0;
    uint64_t _enableSerial = 0;
    bool _layoutDirty = true;
    bool _batchDirty = true;
};

} // namespace Engine

VORNLY_ENUM_NAMES(Engine::CanvasRenderMode,
                  {"ScreenSpaceOverlay", Engine::CanvasRenderMode::ScreenSpaceOverlay},
                  {"ScreenSpaceCamera", Engine::CanvasRenderMode::ScreenSpaceCamera},
                  {"WorldSpace", Engine::CanvasRenderMode::WorldSpace});
