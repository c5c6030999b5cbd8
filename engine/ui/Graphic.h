#pragma once
// Graphic: the base of everything an interface draws (UiImage, Text). It keeps its geometry in
// canvas units, built from its RectTransform's rectangle and rebuilt only when the rectangle or
// one of its own properties changed; the canvas's batch builder copies it into the batches.
//
// Draw order is hierarchy order under the canvas (parents before children, siblings in order):
// later graphics are drawn over earlier ones, and the event system hits the last one under the
// pointer first. A graphic with `raycastTarget` off is never hit; pointers pass through it.
// Needs a RectTransform on its object. Main thread only.
#include "engine/core/TypeBuilder.h"
#include "engine/render/Image.h"
#include "engine/ui/UiBehaviour.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiVertex.h"

#include <memory>
#include <vector>

namespace Engine {

class Canvas;
class RectTransform;

class Graphic : public UiBehaviour {
public:
    Graphic() = default;
    Graphic(const Graphic& other);
    Graphic& operator=(const Graphic&) = delete;

    Color GetColor() const { return _color; }
    void SetColor(const Color& color);
    /// A multiplier set by controls for their pressed and disabled states (default white); kept
    /// apart from the colour so that game code setting the colour does not fight the control.
    Color GetTint() const { return _tint; }
    void SetTint(const Color& tint);

    /// Pointers stop at this graphic (and reach the controls above it in the hierarchy).
    bool raycastTarget = true;

    /// The texture its geometry samples; null means plain colour (its vertices ignore textures).
    virtual std::shared_ptr<const Image> GetTexture() const { return nullptr; }
    /// The glyph atlas page it samples instead of GetTexture(), or -1.
    virtual int GetAtlasPage() const { return -1; }
    /// True when the geometry must be rebuilt for a reason outside the graphic (the glyph atlas
    /// moved its glyphs).
    virtual bool IsGeometryStale() const { return false; }
    /// Whether the point (canvas units) hits this graphic; the rectangle by default.
    virtual bool Raycast(const Vector2& canvasPoint) const;

    /// The geometry for `rect` (its RectTransform's rectangle; rebuilt here when something
    /// changed), for a canvas of `pixelScale` screen pixels per canvas unit.
    const std::vector<UiVertex>& GetGeometry(const UiRect& rect, float pixelScale);
    /// The same for the RectTransform's current rectangle.
    const std::vector<UiVertex>& GetGeometry();
    /// Asks for new geometry and a new batch (subclasses call it from their setters).
    void MarkGeometryDirty();

    RectTransform* GetRectTransform() const;
    Canvas* GetCanvas() const;

    UiRole Role() const override { return UiRole::Graphic; }
    void OnEnable() override;
    void OnDisable() override;

    /// The fields every graphic has; subclasses call it from their Reflect.
    template <typename T>
    static void ReflectGraphic(TypeBuilder<T>& type) {
        type.Field("color", &Graphic::_color);
        type.Field("raycastTarget", &Graphic::raycastTarget);
    }

protected:
    /// Screen pixels per canvas unit of the geometry being built (text rasterises at it).
    float PixelScale() const { return _builtScale; }
    /// Appends the geometry for `rect` (canvas units) in `color` (colour × tint).
    virtual void BuildGeometry(std::vector<UiVertex>& out, const UiRect& rect, const Color& color) = 0;

    /// One vertex at `position` of the rounded rectangle `shape` with corner `radius`.
    static UiVertex MakeVertex(const Vector2& position, const Vector2& uv, const Color& color,
                               const UiRect& shape, float radius);
    /// Two triangles covering `rect` with texture corners `uvMin`..`uvMax`; `shape` is the
    /// rounded rectangle the quad is part of and `radius` its corner radius.
    static void AddQuad(std::vector<UiVertex>& out, const UiRect& rect, const Vector2& uvMin,
                        const Vector2& uvMax, const Color& color, const UiRect& shape, float radius);

private:
    friend class CanvasLayout;

    Color _color{1.0f};
    Color _tint{1.0f};
    std::vector<UiVertex> _geometry;
    UiRect _builtRect{-1.0f, -1.0f, -1.0f, -1.0f};
    float _builtScale = 0.0f;
    int _drawIndex = -1; // its place in its canvas's draw order at the last layout
    bool _geometryDirty = true;
};

} // namespace Engine
