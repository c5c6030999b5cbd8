/*
 * Answers whether an object may be pressed or hit by walking up its parents, and tells the canvas
 * above what to rebuild when a group changes.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"

#include <algorithm>

namespace Engine {

namespace {

template <typename Flag>
bool AllGroupsAllow(const Component& component, Flag flag) {
    for (const Transform* node = &component.GetTransform(); node != nullptr; node = node->GetParent()) {
        const CanvasGroup* group = node->GetComponent<CanvasGroup>();
        if (group == nullptr || !group->IsEnabled()) {
            continue;
        }
        // A group's own flag is tested before it can end the walk, so `ignoreParentGroups` shuts
        // out the groups above but not itself.
        if (!(group->*flag)) {
            return false;
        }
        if (group->ignoreParentGroups) {
            return true;
        }
    }
    return true;
}

} // namespace

void CanvasGroup::SetAlpha(float value) {
    alpha = std::clamp(value, 0.0f, 1.0f);
    if (Canvas* canvas = GetComponentInParent<Canvas>(true)) {
        // Alpha moves nothing, so the batches are rebuilt without a new layout.
        canvas->MarkBatchDirty();
    }
}

bool CanvasGroup::AllowsInteraction(const Component& component) {
    return AllGroupsAllow(component, &CanvasGroup::interactable);
}

bool CanvasGroup::AllowsRaycasts(const Component& component) {
    return AllGroupsAllow(component, &CanvasGroup::blocksRaycasts);
}

void CanvasGroup::OnEnable() {
    if (Canvas* canvas = GetComponentInParent<Canvas>(true)) {
        canvas->MarkLayoutDirty();
    }
}

void CanvasGroup::OnDisable() {
    if (Canvas* canvas = GetComponentInParent<Canvas>(true)) {
        // The canvas keeps raw group pointers gathered by its layout; the mark makes it gather
        // them again before the batches read this one.
        canvas->MarkLayoutDirty();
    }
}

void CanvasGroup::Reflect(TypeBuilder<CanvasGroup>& type) {
    type.Field("alpha", &CanvasGroup::alpha);
    type.Field("interactable", &CanvasGroup::interactable);
    type.Field("blocksRaycasts", &CanvasGroup::blocksRaycasts);
    type.Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);
}

} // namespace Engine
