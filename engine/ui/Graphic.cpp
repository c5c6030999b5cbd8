/*
 * Keeps a graphic's triangles cached and rebuilds them on demand. Setters only raise the dirty
 * flag and tell the canvas; the next GetGeometry compares that flag, the rectangle, the scale and
 * IsGeometryStale with the last build and calls the subclass's BuildGeometry if something differs.
 * Subclasses fill the buffer with AddQuad, which goes through MakeVertex. Enabling or disabling
 * marks the canvas's layout dirty instead.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

// The cached geometry and draw index are not copied, so the copy starts dirty and builds its own
// vertices.
Graphic::Graphic(const Graphic& other)
    : UiBehaviour(other), raycastTarget(other.raycastTarget), _color(other._color), _tint(other._tint) {}

void Graphic::SetColor(const Color& color) {
    if (_color != color) {
        _color = color;
        MarkGeometryDirty();
    }
}

void Graphic::SetTint(const Color& tint) {
    if (_tint != tint) {
        _tint = tint;
        MarkGeometryDirty();
    }
}

bool Graphic::Raycast(const Vector2& canvasPoint) const {
    const RectTransform* rect = GetRectTransform();
    return rect != nullptr && rect->GetRect().Contains(canvasPoint);
}

const std::vector<UiVertex>& Graphic::GetGeometry() {
    const RectTransform* rect = GetRectTransform();
    const Canvas* canvas = GetCanvas();
    return GetGeometry(rect != nullptr ? rect->GetRect() : UiRect{},
                       canvas != nullptr ? canvas->GetScaleFactor() : 1.0f);
}

const std::vector<UiVertex>& Graphic::GetGeometry(const UiRect& current, float pixelScale) {
    // The caller's reference points at the cached buffer, so a later rebuild changes what it sees.
    if (_geometryDirty || !(current == _builtRect) || pixelScale != _builtScale || IsGeometryStale()) {
        _geometry.clear();
        // Set before BuildGeometry because PixelScale() reads it during the build.
        _builtScale = pixelScale;
        BuildGeometry(_geometry, current, _color * _tint);
        if (GetTexture() == nullptr && GetAtlasPage() < 0) {
            for (UiVertex& vertex : _geometry) {
                vertex.textured = 0.0f;
            }
        }
        _builtRect = current;
        _geometryDirty = false;
    }
    return _geometry;
}

void Graphic::MarkGeometryDirty() {
    // Raised even with no canvas, so the change is picked up whenever the geometry is next asked
    // for.
    _geometryDirty = true;
    if (Canvas* canvas = GetCanvas()) {
        canvas->MarkGraphicDirty(*this, _drawIndex);
    }
}

RectTransform* Graphic::GetRectTransform() const {
    return GetComponent<RectTransform>();
}

Canvas* Graphic::GetCanvas() const {
    return GetComponentInParent<Canvas>(true);
}

void Graphic::OnEnable() {
    if (Canvas* canvas = GetCanvas()) {
        canvas->MarkLayoutDirty();
    }
}

void Graphic::OnDisable() {
    if (Canvas* canvas = GetCanvas()) {
        canvas->MarkLayoutDirty();
    }
}

UiVertex Graphic::MakeVertex(const Vector2& position, const Vector2& uv, const Color& color,
                             const UiRect& shape, float radius) {
    UiVertex vertex;
    vertex.position = position;
    vertex.uv = uv;
    vertex.color = color;
    // Measured from the centre of `shape`, not of the quad, so several quads can be pieces of one
    // rounded rectangle. For a 100 x 40 shape at the origin, the vertex at (0, 0) gets local (-50,
    // -20) and halfSize (50, 20).
    vertex.local = position - shape.Center();
    vertex.halfSize = shape.Size() * 0.5f;
    vertex.radius = radius;
    vertex.textured = 1.0f;
    return vertex;
}

void Graphic::AddQuad(std::vector<UiVertex>& out, const UiRect& rect, const Vector2& uvMin,
                      const Vector2& uvMax, const Color& color, const UiRect& shape, float radius) {
    const UiVertex a = MakeVertex(rect.Min(), uvMin, color, shape, radius);
    const UiVertex b = MakeVertex({rect.x + rect.width, rect.y}, {uvMax.x, uvMin.y}, color, shape, radius);
    const UiVertex c = MakeVertex(rect.Max(), uvMax, color, shape, radius);
    const UiVertex d = MakeVertex({rect.x, rect.y + rect.height}, {uvMin.x, uvMax.y}, color, shape, radius);
    // Both triangles share the diagonal a-c and are written out in full, six vertices per quad.
    out.insert(out.end(), {a, b, c, a, c, d});
}

} // namespace Engine
