#pragma once
// RectTransform: the rectangle an interface object fills, placed relative to its parent's
// rectangle. Sits beside the object's Transform (which keeps the hierarchy); the parent rectangle
// is the RectTransform of the Transform parent, up to the Canvas.
//
// Placement, the rule designers know: the anchors are fractions of the parent rectangle (0,0 its
// bottom-left corner, 1,1 its top-right); the rectangle's size is the span between the anchors
// plus `sizeDelta`; its `pivot` (fractions of its own size) sits at the point between the anchors
// that the pivot picks, moved by `anchoredPosition`. `scale` scales the rectangle about its pivot
// and is inherited by the children.
//
// Layout runs only when something marked it dirty: the setters here, enabling or disabling
// interface components, and layout group changes do. Code that reparents or reorders interface
// objects, or writes the fields through reflection (the animator), calls MarkLayoutDirty().
// The rectangle read back (GetRect) is the one of the last layout, in canvas units of the
// object's canvas. Main thread only.
#include "engine/core/TypeBuilder.h"
#include "engine/ui/UiBehaviour.h"
#include "engine/ui/UiRect.h"

namespace Engine {

class Canvas;

class RectTransform : public UiBehaviour {
public:
    RectTransform() = default;
    RectTransform(const RectTransform& other);
    RectTransform& operator=(const RectTransform&) = delete;

    Vector2 GetAnchorMin() const { return _anchorMin; }
    void SetAnchorMin(const Vector2& anchor);
    Vector2 GetAnchorMax() const { return _anchorMax; }
    void SetAnchorMax(const Vector2& anchor);
    /// Both anchors at once.
    void SetAnchors(const Vector2& min, const Vector2& max);
    Vector2 GetPivot() const { return _pivot; }
    void SetPivot(const Vector2& pivot);
    Vector2 GetAnchoredPosition() const { return _anchoredPosition; }
    void SetAnchoredPosition(const Vector2& position);
    Vector2 GetSizeDelta() const { return _sizeDelta; }
    void SetSizeDelta(const Vector2& size);
    Vector2 GetScale() const { return _scale; }
    void SetScale(const Vector2& scale);
    /// Stretches over the whole parent (anchors 0,0 and 1,1, no offsets).
    void Stretch();

    /// The rectangle of the last layout, in canvas units (its canvas's space, scale applied).
    const UiRect& GetRect() const { return _rect; }
    /// Its own size before scaling (GetRect().Size() divided by the inherited scale).
    Vector2 GetLocalSize() const { return _localSize; }
    /// The inherited scale (product of the scales from the canvas down).
    Vector2 GetWorldScale() const { return _worldScale; }
    /// The rectangle in screen pixels (screen-space canvases; bottom-left origin).
    UiRect GetScreenRect() const;

    /// The canvas this object belongs to (nearest above, itself included), or null.
    Canvas* GetCanvas() const;
    /// The RectTransform of the Transform parent, or null.
    RectTransform* GetParentRect() const;
    /// Asks the canvas to lay out again before its next use.
    void MarkLayoutDirty() const;

    UiRole Role() const override { return UiRole::RectTransform; }
    void OnEnable() override;
    void OnDisable() override;

    static void Reflect(TypeBuilder<RectTransform>& type);

private:
    friend class CanvasLayout;
    friend class LayoutGroup;
    friend class SafeAreaRect;

    /// Sets the placement without marking the layout dirty (the layout pass drives it).
    void Drive(const Vector2& anchorMin, const Vector2& anchorMax, const Vector2& anchoredPosition,
               const Vector2& sizeDelta) {
        _anchorMin = anchorMin;
        _anchorMax = anchorMax;
        _anchoredPosition = anchoredPosition;
        _sizeDelta = sizeDelta;
    }

    /// Called by the layout pass: the rectangle inside `parent` (canvas units), whose own size
    /// before scaling is `parentLocalSize`, with the parent's inherited scale (may be zero: a
    /// panel popping in from nothing).
    void Place(const UiRect& parent, const Vector2& parentLocalSize, const Vector2& parentScale);

    Vector2 _anchorMin{0.5f, 0.5f};
    Vector2 _anchorMax{0.5f, 0.5f};
    Vector2 _pivot{0.5f, 0.5f};
    Vector2 _anchoredPosition{0.0f, 0.0f};
    Vector2 _sizeDelta{100.0f, 100.0f};
    Vector2 _scale{1.0f, 1.0f};

    UiRect _rect;
    Vector2 _localSize{0.0f, 0.0f};
    Vector2 _worldScale{1.0f, 1.0f};
};

} // namespace Engine
