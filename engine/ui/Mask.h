#pragma once
// Mask: clips the descendants of its object to its rectangle (a scissor rectangle, so masks are
// axis-aligned rectangles; nested masks intersect). Pointers outside the mask do not hit the
// clipped graphics either. The mask's own graphic draws unless `showMaskGraphic` is off.
// Main thread only.
#include "engine/core/TypeBuilder.h"
#include "engine/ui/UiBehaviour.h"

namespace Engine {

class Mask : public UiBehaviour {
public:
    bool showMaskGraphic = true;

    UiRole Role() const override { return UiRole::Mask; }
    void OnEnable() override;
    void OnDisable() override;

    static void Reflect(TypeBuilder<Mask>& type);
};

} // namespace Engine
