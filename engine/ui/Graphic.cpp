#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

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
    const UiRect current = rect != nullptr ? rect->GetRect() : UiRect{};
    if (_geometryDirty || !(current == _builtRect)) {
        _geometry.clear();
        BuildGeometry(_geometry, current, _color * _tint);
        _builtRect = current;
        _geometryDirty = false;
    }
    return _geometry;
}

void Graphic::MarkGeometryDirty() {
    _geometryDirty = true;
    if (Canvas* canvas = GetCanvas()) {
        canvas->MarkBatchDirty();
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

void Graphic::AddQuad(std::vector<UiVertex>& out, const UiRect& rect, const Vector2& uvMin,
                      const Vector2& uvMax, const Color& color, const UiRect& shape, float radius,
                      UiShade shade) {
    const Vector2 centre = shape.Center();
    const Vector2 half = shape.Size() * 0.5f;
    const auto vertex = [&](float x, float y, float u, float v) {
        UiVertex result;
        result.position = {x, y};
        result.uv = {u, v};
        result.color = color;
        result.local = Vector2(x, y) - centre;
        result.halfSize = half;
        result.radius = radius;
        result.shade = static_cast<float>(shade);
        return result;
    };
    const UiVertex a = vertex(rect.x, rect.y, uvMin.x, uvMin.y);
    const UiVertex b = vertex(rect.x + rect.width, rect.y, uvMax.x, uvMin.y);
    const UiVertex c = vertex(rect.x + rect.width, rect.y + rect.height, uvMax.x, uvMax.y);
    const UiVertex d = vertex(rect.x, rect.y + rect.height, uvMin.x, uvMax.y);
    out.insert(out.end(), {a, b, c, a, c, d});
}

} // namespace Engine
