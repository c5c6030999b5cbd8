#pragma once
// CanvasGroup: settings for an interface subtree, inherited by every descendant: `alpha`
// multiplies what the subtree draws, `interactable` false makes its controls ignore presses (they
// still catch them: a press on a disabled control does not reach what lies under it), and
// `blocksRaycasts` false lets pointers pass through the whole subtree to what lies under it.
// Nested groups multiply alphas and AND the two flags, unless `ignoreParentGroups` is set.
// Main thread only.
#include "engine/core/TypeBuilder.h"
#include "engine/ui/UiBehaviour.h"

namespace Engine {

class Component;

class CanvasGroup : public UiBehaviour {
public:
    /// 0 (invisible) to 1. Set through SetAlpha so the canvas redraws.
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    void SetAlpha(float value);

    /// Whether the groups on and above `component`'s object let its controls take presses.
    static bool AllowsInteraction(const Component& component);
    /// Whether the groups on and above `component`'s object let pointers stop there.
    static bool AllowsRaycasts(const Component& component);

    UiRole Role() const override { return UiRole::CanvasGroup; }
    void OnEnable() override;
    void OnDisable() override;

    static void Reflect(TypeBuilder<CanvasGroup>& type);
};

} // namespace Engine
