/*
 * Turns pointer events into clicks and a tint on a graphic. Every state change ends in ShowState,
 * which derives the colour from the interactable state and _pressed. LateUpdate catches changes
 * that arrive without an event by comparing with the state last shown.
 */
#include "engine/ui/Button.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"

namespace Engine {

// Listeners added to onClick and the pressed state stay with the original; only the bindings are
// copied.
Button::Button(const Button& other)
    : UiBehaviour(other), onClickBindings(other.onClickBindings), interactable(other.interactable),
      targetGraphic(other.targetGraphic), normalColor(other.normalColor), pressedColor(other.pressedColor),
      disabledColor(other.disabledColor) {}

bool Button::IsInteractable() const {
    return interactable && IsActiveAndEnabled() && CanvasGroup::AllowsInteraction(*this);
}

void Button::SetInteractable(bool value) {
    interactable = value;
    if (!value) {
        // Drops a press in progress, so the button does not look pressed when it becomes
        // interactable again.
        _pressed = false;
    }
    ShowState();
}

// The check is made once, before the onClick listeners; the bindings run after them even if a
// listener makes the button non-interactable.
void Button::Click() {
    if (!IsInteractable()) {
        return;
    }
    onClick.Invoke();
    for (const MethodBinding& binding : onClickBindings) {
        binding.Invoke();
    }
}

void Button::OnPointerDown(const PointerEventData& /*event*/) {
    // A press that begins while the button is not interactable is not remembered.
    _pressed = IsInteractable();
    ShowState();
}

void Button::OnPointerUp(const PointerEventData& /*event*/) {
    _pressed = false;
    ShowState();
}

void Button::OnPointerClick(const PointerEventData& /*event*/) {
    Click();
}

void Button::OnEnable() {
    ShowState();
}

void Button::OnDisable() {
    _pressed = false;
    ShowState();
}

void Button::LateUpdate() {
    // Interactability may change through a canvas group or the field itself: show it when it does.
    const bool now = IsInteractable();
    if (now != _shownInteractable) {
        ShowState();
    }
}

void Button::ShowState() {
    _shownInteractable = IsInteractable();
    if (Graphic* graphic = TargetGraphic()) {
        // The disabled colour wins over the pressed one.
        graphic->SetTint(!_shownInteractable ? disabledColor : _pressed ? pressedColor : normalColor);
    }
}

Graphic* Button::TargetGraphic() const {
    if (Graphic* graphic = targetGraphic.Get()) {
        return graphic;
    }
    // Falls back to a Graphic found through GetComponent; when there is none, ShowState sets no
    // tint.
    return GetComponent<Graphic>();
}

void Button::Reflect(TypeBuilder<Button>& type) {
    // The reflected name "onClick" stands for the bindings, not for the onClick member that Click
    // invokes first.
    type.Field("onClick", &Button::onClickBindings);
    type.Field("interactable", &Button::interactable);
    type.Field("targetGraphic", &Button::targetGraphic);
    type.Field("normalColor", &Button::normalColor);
    type.Field("pressedColor", &Button::pressedColor);
    type.Field("disabledColor", &Button::disabledColor);
    type.Method("Click", &Button::Click);
    type.Method("SetInteractable", &Button::SetInteractable);
}

} // namespace Engine
