#pragma once
// SafeAreaRect: makes its object's rectangle the screen's safe area (clear of notches and rounded
// corners), minus `extraTop` and `extraBottom` canvas units of designer compensation. Put it on a
// full-screen child of a screen-space canvas and lay the panel out inside it. The canvas also
// answers the unsafe heights directly (Canvas::GetBottomUnsafeHeight). Main thread only.
#include "engine/core/TypeBuilder.h"
#include "engine/ui/UiBehaviour.h"

namespace Engine {

class Canvas;
class RectTransform;

class SafeAreaRect : public UiBehaviour {
public:
    /// Canvas units kept clear beyond the safe area at the top and the bottom.
    float extraTop = 0.0f;
    float extraBottom = 0.0f;

    /// Sets `rect`'s anchors to the safe area of `canvas` (called by the layout pass).
    void Apply(const Canvas& canvas, RectTransform& rect) const;

    UiRole Role() const override { return UiRole::SafeArea; }

    static void Reflect(TypeBuilder<SafeAreaRect>& type);
};

} // namespace Engine
