/*
 * Shared helpers for the concrete groups: an Arrange gathers its children with CollectChildren,
 * computes offsets with the alignment factors and hands each child to Place.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

void LayoutGroup::MarkLayoutDirty() const {
    if (Canvas* canvas = GetComponentInParent<Canvas>(true)) {
        canvas->MarkLayoutDirty();
    }
}

void LayoutGroup::CollectChildren(const RectTransform& self, std::vector<RectTransform*>& out) const {
    out.clear();
    const Transform& transform = self.GetTransform();
    for (int i = 0; i < transform.GetChildCount(); ++i) {
        const GameObject& child = transform.GetChild(i).GetGameObject();
        if (!child.IsActiveSelf()) {
            continue;
        }
        RectTransform* rect = child.GetComponent<RectTransform>();
        if (rect == nullptr) {
            continue;
        }
        const LayoutElement* element = child.GetComponent<LayoutElement>();
        // `ignoreLayout` counts only while the element is enabled.
        if (element != nullptr && element->IsEnabled() && element->ignoreLayout) {
            continue;
        }
        out.push_back(rect);
    }
}

void LayoutGroup::Place(RectTransform& child, const Vector2& topLeft, const Vector2& size) {
    const Vector2 pivot = child.GetPivot();
    // Offsets here run downwards but anchored positions run upwards and refer to the pivot. With
    // topLeft (10, 20), size (100, 40) and pivot (0.5, 0.5) the position is (60, -40).
    child.Drive({0.0f, 1.0f}, {0.0f, 1.0f},
                {topLeft.x + size.x * pivot.x, -(topLeft.y + size.y * (1.0f - pivot.y))}, size);
}

float LayoutGroup::AlignmentX() const {
    // Relies on TextAnchor listing three columns per row: LowerCenter is 7, so 7 % 3 = 1 gives 0.5
    // here and 7 / 3 = 2 gives 1 in AlignmentY.
    return static_cast<float>(static_cast<int>(childAlignment) % 3) * 0.5f;
}

float LayoutGroup::AlignmentY() const {
    return static_cast<float>(static_cast<int>(childAlignment) / 3) * 0.5f;
}

} // namespace Engine
