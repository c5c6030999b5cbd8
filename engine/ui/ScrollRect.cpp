/*
 * Moves the content with a dragging pointer. OnBeginDrag records the content and press positions,
 * and Follow derives every later position from those two, so errors do not add up and a listener's
 * change during the drag is replaced on the next move.
 */
#include "engine/ui/ScrollRect.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"

namespace Engine {

ScrollRect::ScrollRect(const ScrollRect& other)
    : UiBehaviour(other), content(other.content), horizontal(other.horizontal), vertical(other.vertical) {}

Vector2 ScrollRect::GetContentPosition() const {
    const RectTransform* rect = content.Get();
    return rect != nullptr ? rect->GetAnchoredPosition() : Vector2(0.0f);
}

void ScrollRect::SetContentPosition(const Vector2& position) {
    if (RectTransform* rect = content.Get()) {
        rect->SetAnchoredPosition(position);
    }
}

void ScrollRect::OnBeginDrag(const PointerEventData& event) {
    _dragging = true;
    _contentAtPress = GetContentPosition();
    _pressPosition = event.pressPosition;
    // Applies the distance already covered before the press became a drag.
    SetContentPosition(Follow(event.position));
    onBeginDrag.Invoke(event);
}

void ScrollRect::OnDrag(const PointerEventData& event) {
    if (!_dragging) {
        return;
    }
    SetContentPosition(Follow(event.position));
    onDrag.Invoke(event);
}

void ScrollRect::OnEndDrag(const PointerEventData& event) {
    if (!_dragging) {
        return;
    }
    // Cleared before the listeners run, so IsDragging() is already false for them.
    _dragging = false;
    onEndDrag.Invoke(event);
}

Vector2 ScrollRect::Follow(const Vector2& position) const {
    const Canvas* canvas = GetComponentInParent<Canvas>(true);
    const float scale = canvas != nullptr ? canvas->GetScaleFactor() : 1.0f;
    // Pixels become canvas units: at scale 2, a 100 pixel move left takes content from -920 to
    // -970.
    const Vector2 moved = (position - _pressPosition) / scale;
    return _contentAtPress + Vector2(horizontal ? moved.x : 0.0f, vertical ? moved.y : 0.0f);
}

void ScrollRect::Reflect(TypeBuilder<ScrollRect>& type) {
    type.Field("content", &ScrollRect::content);
    type.Field("horizontal", &ScrollRect::horizontal);
    type.Field("vertical", &ScrollRect::vertical);
}

} // namespace Engine
