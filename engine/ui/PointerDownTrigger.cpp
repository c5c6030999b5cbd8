/*
 * Passes a press on to code listeners and then data bindings, provided the component is
 * interactable, active and not blocked by a canvas group.
 */
#include "engine/ui/PointerDownTrigger.h"

#include "engine/ui/CanvasGroup.h"

namespace Engine {

PointerDownTrigger::PointerDownTrigger(const PointerDownTrigger& other)
    : UiBehaviour(other), onPointerDownBindings(other.onPointerDownBindings),
      interactable(other.interactable) {}

void PointerDownTrigger::OnPointerDown(const PointerEventData& event) {
    if (!interactable || !IsActiveAndEnabled() || !CanvasGroup::AllowsInteraction(*this)) {
        return;
    }
    onPointerDown.Invoke(event);
    // A binding must not add to or remove from this vector, since that would invalidate the
    // running loop.
    for (const MethodBinding& binding : onPointerDownBindings) {
        binding.Invoke();
    }
}

void PointerDownTrigger::Reflect(TypeBuilder<PointerDownTrigger>& type) {
    type.Field("onPointerDown", &PointerDownTrigger::onPointerDownBindings);
    type.Field("interactable", &PointerDownTrigger::interactable);
}

} // namespace Engine
