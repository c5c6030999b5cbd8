#pragma once
// Button: a control that does something when tapped — a press and a release over it that did
// not turn into a drag. It calls its `onClick` listeners (code) and then its `onClickBindings`
// (method bindings set in data, in order).
//
// `interactable` false (or a CanvasGroup above it with `interactable` off) makes it ignore
// presses; it still catches them, so what lies under it does not get the press either. Its
// target graphic (`targetGraphic`, else the graphic on its own object) is tinted `pressedColor`
// while pressed and `disabledColor` while not interactable, `normalColor` otherwise.
// Main thread only.
#include "engine/core/Callback.h"
#include "engine/core/MethodBinding.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/UiBehaviour.h"

#include <vector>

namespace Engine {

class Button : public UiBehaviour,
               public IPointerDownHandler,
               public IPointerUpHandler,
               public IPointerClickHandler {
public:
    Button() = default;
    Button(const Button& other);
    Button& operator=(const Button&) = delete;

    /// Code listeners, called first (a copy of the button starts without them).
    Callback<> onClick;
    /// Data listeners ("onClick" in data), called after the code listeners, in order.
    std::vector<MethodBinding> onClickBindings;

    bool interactable = true;
    /// The graphic that shows the state; null: the graphic on this object.
    Ref<Graphic> targetGraphic;
    Color normalColor{1.0f};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

    /// Takes presses now: interactable, enabled, and every canvas group above allows it.
    bool IsInteractable() const;
    void SetInteractable(bool value);
    /// Calls the listeners as a tap would (when interactable).
    void Click();
    bool IsPressed() const { return _pressed; }

    void OnPointerDown(const PointerEventData& event) override;
    void OnPointerUp(const PointerEventData& event) override;
    void OnPointerClick(const PointerEventData& event) override;

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

    static void Reflect(TypeBuilder<Button>& type);

private:
    void ShowState();
    Graphic* TargetGraphic() const;

    bool _pressed = false;
    bool _shownInteractable = true;
};

} // namespace Engine
