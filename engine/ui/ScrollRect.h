#pragma once
// ScrollRect: a view whose `content` the player drags. It takes the drags of everything under it
// (a press on one of its cells that moves past the drag threshold becomes its drag, and that
// cell's button then fires no click) and moves the content's anchored position with the finger,
// along the enabled axes, in canvas units. It raises `onBeginDrag`, `onDrag` (each moved frame)
// and `onEndDrag` in that order, after moving the content, so a paged carousel on the same object
// or a listener can snap the content where it wants. Other components on its object that
// implement the drag handlers hear the same events. Main thread only.
#include "engine/core/Callback.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBehaviour.h"

namespace Engine {

class ScrollRect : public UiBehaviour, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
public:
    ScrollRect() = default;
    ScrollRect(const ScrollRect& other);
    ScrollRect& operator=(const ScrollRect&) = delete;

    Ref<RectTransform> content;
    bool horizontal = true;
    bool vertical = false;

    /// Code listeners (a copy starts without them).
    Callback<const PointerEventData&> onBeginDrag;
    Callback<const PointerEventData&> onDrag;
    Callback<const PointerEventData&> onEndDrag;

    /// The content's anchored position (canvas units); zero without content.
    Vector2 GetContentPosition() const;
    void SetContentPosition(const Vector2& position);
    bool IsDragging() const { return _dragging; }

    void OnBeginDrag(const PointerEventData& event) override;
    void OnDrag(const PointerEventData& event) override;
    void OnEndDrag(const PointerEventData& event) override;

    static void Reflect(TypeBuilder<ScrollRect>& type);

private:
    /// The content position for the pointer at `position` (pixels).
    Vector2 Follow(const Vector2& position) const;

    Vector2 _contentAtPress{0.0f};
    Vector2 _pressPosition{0.0f};
    bool _dragging = false;
};

} // namespace Engine
