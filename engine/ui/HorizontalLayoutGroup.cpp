/*
 * Lays children out in one row in two passes. The first collects each child's base width and its
 * weight and sums the space they use; the second shares the leftover width by weight and places
 * each child inside its slot. The scratch vectors run parallel, one entry per child.
 */
#include "engine/ui/HorizontalLayoutGroup.h"

#include "engine/core/GameObject.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace Engine {

namespace {

// A disabled LayoutElement counts as none, as it does in CollectChildren.
const LayoutElement* ElementOf(const RectTransform& rect) {
    const LayoutElement* element = rect.GetComponent<LayoutElement>();
    return element != nullptr && element->IsEnabled() ? element : nullptr;
}

float Preferred(const LayoutElement* element, bool horizontal) {
    if (element == nullptr) {
        return 0.0f;
    }
    const float preferred = horizontal ? element->preferredWidth : element->preferredHeight;
    const float minimum = horizontal ? element->minWidth : element->minHeight;
    // The minimum wins over a smaller preferred size, and negative "not set" values end as 0:
    // preferred -1 with minimum 30 gives 30.
    return std::max({preferred, minimum, 0.0f});
}

} // namespace

void HorizontalLayoutGroup::Arrange(RectTransform& self) {
    CollectChildren(self, _children);
    if (_children.empty()) {
        return;
    }
    const Vector2 size = self.GetLocalSize();
    const float innerWidth = size.x - padding.left - padding.right;
    const float innerHeight = size.y - padding.top - padding.bottom;
    const size_t count = _children.size();
    _widths.assign(count, 0.0f);
    _weights.assign(count, 0.0f);
    // The return on an empty list keeps the unsigned count - 1 from wrapping.
    float used = spacing * static_cast<float>(count - 1);
    float weightSum = 0.0f;
    for (size_t i = 0; i < count; ++i) {
        const LayoutElement* element = ElementOf(*_children[i]);
        _widths[i] = childControlWidth ? Preferred(element, true) : _children[i]->GetSizeDelta().x;
        float weight = element != nullptr && element->flexibleWidth > 0.0f ? element->flexibleWidth : 0.0f;
        if (childForceExpandWidth) {
            // Raises the weight to at least 1; a larger flexibleWidth still counts in full.
            weight = std::max(weight, 1.0f);
        }
        _weights[i] = weight;
        weightSum += weight;
        used += _widths[i];
    }
    // An overfull row is not shrunk: extra stays 0 and the children run on past the inner width.
    const float extra = std::max(0.0f, innerWidth - used);
    // Children that share the extra room fill the row; otherwise the row is aligned.
    float x = padding.left + (weightSum > 0.0f ? 0.0f : extra * AlignmentX());
    for (size_t i = 0; i < count; ++i) {
        RectTransform& child = *_children[i];
        // With inner width 300, no spacing, base widths 50 and 50 and weights 1 and 3, extra is
        // 200 and the slots become 100 and 200.
        const float slot = _widths[i] + (weightSum > 0.0f ? extra * _weights[i] / weightSum : 0.0f);
        // A child whose width is not controlled keeps it and is aligned within its wider slot.
        const float width = childControlWidth ? slot : _widths[i];
        float height = child.GetSizeDelta().y;
        if (childControlHeight) {
            height = childForceExpandHeight ? innerHeight : Preferred(ElementOf(child), false);
        }
        const float offsetX = (slot - width) * AlignmentX();
        const float offsetY = (innerHeight - height) * AlignmentY();
        Place(child, {x + offsetX, padding.top + offsetY}, {width, height});
        // Advances by the slot, not the child's width, so the room around a narrower child is
        // kept.
        x += slot + spacing;
    }
}

void HorizontalLayoutGroup::Reflect(TypeBuilder<HorizontalLayoutGroup>& type) {
    ReflectGroup(type);
    type.Field("spacing", &HorizontalLayoutGroup::spacing);
    type.Field("childControlWidth", &HorizontalLayoutGroup::childControlWidth);
    type.Field("childControlHeight", &HorizontalLayoutGroup::childControlHeight);
    type.Field("childForceExpandWidth", &HorizontalLayoutGroup::childForceExpandWidth);
    type.Field("childForceExpandHeight", &HorizontalLayoutGroup::childForceExpandHeight);
}

} // namespace Engine
