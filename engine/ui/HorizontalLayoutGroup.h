#pragma once
// HorizontalLayoutGroup: places the children side by side, left to right, `spacing` apart inside
// the padding.
//
// Widths: with `childControlWidth` a child gets its LayoutElement's preferred width (else its
// minimum, else 0), and the room left over is shared by the flexible widths (every child counts
// 1 with `childForceExpandWidth`); without it a child keeps its own width and a forced expansion
// only spreads the slots. Heights: with `childControlHeight` a child is as tall as the padding
// allows when `childForceExpandHeight`, else its preferred height; without it, its own height.
// A row narrower than the group sits where `childAlignment` says (as does a child shorter
// than the row). Main thread only.
#include "engine/core/TypeBuilder.h"
#include "engine/ui/LayoutGroup.h"

namespace Engine {

class HorizontalLayoutGroup : public LayoutGroup {
public:
    /// Canvas units between neighbours.
    float spacing = 0.0f;
    bool childControlWidth = false;
    bool childControlHeight = false;
    bool childForceExpandWidth = false;
    bool childForceExpandHeight = false;

    void Arrange(RectTransform& self) override;

    static void Reflect(TypeBuilder<HorizontalLayoutGroup>& type);

private:
    std::vector<RectTransform*> _children; // scratch, kept to avoid allocating per layout
    std::vector<float> _widths;
    std::vector<float> _weights;
};

} // namespace Engine
