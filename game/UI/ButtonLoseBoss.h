#pragma once
// ButtonLoseBoss: the lose-boss panel's retry button. A click emits "TAP_TO_RESTART" (no
// argument); the game manager then opens the START panel and loads the boss level again (the boss
// keeps the health the lost fight left it). The control is found by the BaseButton rule. Main
// thread only.
#include "engine/core/TypeBuilder.h"
#include "game/UI/BaseButton.h"

namespace Tavrel {

class ButtonLoseBoss final : public BaseButton {
public:
    ButtonLoseBoss() = default;
    ButtonLoseBoss(const ButtonLoseBoss& other) : BaseButton(other) {}

    /// Emits "TAP_TO_RESTART".
    void OnClick() override;

    static void Reflect(Engine::TypeBuilder<ButtonLoseBoss>& /*type*/) {}
};

} // namespace Tavrel
