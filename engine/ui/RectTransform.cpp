/*
 * Turns anchors, pivot, offset, size and scale into a rectangle in canvas units. Setters store the
 * value and mark the canvas dirty; the computed rectangle stays as it was until the layout pass
 * calls Place. Parents have to be placed before their children, because Place takes the parent's
 * finished rectangle, size and scale. Without a canvas above, marking does nothing.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"

namespace Engine {

// The computed rectangle, local size and world scale are not copied; they hold their defaults
// until the copy is placed.
RectTransform::RectTransform(const RectTransform& other)
    : UiBehaviour(other), _anchorMin(other._anchorMin), _anchorMax(other._anchorMax), _pivot(other._pivot),
      _anchoredPosition(other._anchoredPosition), _sizeDelta(other._sizeDelta), _scale(other._scale) {}

void RectTransform::SetAnchorMin(const Vector2& anchor) {
    _anchorMin = anchor;
    MarkLayoutDirty();
}

void RectTransform::SetAnchorMax(const Vector2& anchor) {
    _anchorMax = anchor;
    MarkLayoutDirty();
}

void RectTransform::SetAnchors(const Vector2& min, const Vector2& max) {
    _anchorMin = min;
    _anchorMax = max;
    MarkLayoutDirty();
}

void RectTransform::SetPivot(const Vector2& pivot) {
    _pivot = pivot;
    MarkLayoutDirty();
}

void RectTransform::SetAnchoredPosition(const Vector2& position) {
    _anchoredPosition = position;
    MarkLayoutDirty();
}

void RectTransform::SetSizeDelta(const Vector2& size) {
    _sizeDelta = size;
    MarkLayoutDirty();
}

void RectTransform::SetScale(const Vector2& scale) {
    _scale = scale;
    MarkLayoutDirty();
}

void RectTransform::Stretch() {
    _anchorMin = {0.0f, 0.0f};
    _anchorMax = {1.0f, 1.0f};
    _anchoredPosition = {0.0f, 0.0f};
    _sizeDelta = {0.0f, 0.0f};
    MarkLayoutDirty();
}

UiRect RectTransform::GetScreenRect() const {
    const Canvas* canvas = GetCanvas();
    const float scale = canvas != nullptr ? canvas->GetScaleFactor() : 1.0f;
    return {_rect.x * scale, _rect.y * scale, _rect.width * scale, _rect.height * scale};
}

Canvas* RectTransform::GetCanvas() const {
    return GetComponentInParent<Canvas>(true);
}

RectTransform* RectTransform::GetParentRect() const {
    const Transform* parent = GetTransform().GetParent();
    return parent != nullptr ? parent->GetComponent<RectTransform>() : nullptr;
}

void RectTransform::MarkLayoutDirty() const {
    if (Canvas* canvas = GetCanvas()) {
        canvas->MarkLayoutDirty();
    }
}

void RectTransform::OnEnable() {
    MarkLayoutDirty();
}

void RectTransform::OnDisable() {
    MarkLayoutDirty();
}

// Example along x: a parent at 100, 400 wide before scaling, with scale 2. Centre anchors, a
// centre pivot, offset 10 and sizeDelta 100 put the pivot at 210 in the parent and at 100 + 420 =
// 520 in the canvas. The size is 200, so the rectangle starts at 420.
void RectTransform::Place(const UiRect& parent, const Vector2& parentSize, const Vector2& parentScale) {
    const Vector2 anchorFrom = _anchorMin * parentSize;
    const Vector2 anchorTo = _anchorMax * parentSize;
    // A negative sizeDelta larger than the anchor span gives size zero, not a negative size.
    _localSize = glm::max(anchorTo - anchorFrom + _sizeDelta, Vector2(0.0f));
    const Vector2 pivotInParent = anchorFrom + (anchorTo - anchorFrom) * _pivot + _anchoredPosition;
    _worldScale = parentScale * _scale;
    const Vector2 pivotInCanvas = parent.Min() + pivotInParent * parentScale;
    const Vector2 size = _localSize * _worldScale;
    // Nothing here divides by the scale, so a zero scale yields an empty rectangle at the pivot.
    const Vector2 min = pivotInCanvas - size * _pivot;
    _rect = {min.x, min.y, size.x, size.y};
}

void RectTransform::Reflect(TypeBuilder<RectTransform>& type) {
    type.Field("anchorMin", &RectTransform::_anchorMin);
    type.Field("anchorMax", &RectTransform::_anchorMax);
    type.Field("pivot", &RectTransform::_pivot);
    type.Field("anchoredPosition", &RectTransform::_anchoredPosition);
    type.Field("sizeDelta", &RectTransform::_sizeDelta);
    type.Field("scale", &RectTransform::_scale);
}

} // namespace Engine
