#pragma once
// BaseButton: the base of the game's button components. When it first runs (Start) it takes the
// clickable control (Engine::Button) on its own object or, if there is none, the first one among
// its children, inactive children included, and adds its OnClick to the control's listeners.
// A derived button overrides OnClick (and calls BaseButton::Start first if it has its own Start).
// Without any control it logs a warning and never clicks. Main thread only.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"

namespace Tavrel {

class BaseButton : public Engine::Component {
public:
    void Start() override;

    /// The control found at start, or null (before Start, without one, or destroyed).
    Engine::Button* GetButton() const { return _button.Get(); }

protected:
    BaseButton() = default;
    BaseButton(const BaseButton& other) : Component(other) {}

    /// What a click does.
    virtual void OnClick() = 0;

private:
    void Clicked() { OnClick(); }

    Engine::Ref<Engine::Button> _button;
};

} // namespace Tavrel
