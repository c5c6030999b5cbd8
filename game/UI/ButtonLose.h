#pragma once
// ButtonLose: the lose panel's retry button. A click emits "TAP_TO_RESTART" (no argument); the
// game manager then opens the START panel and loads the same level again. The control is found by
// the BaseButton rule. Main thread only.
#include "engine/core/TypeBuilder.h"
#include "game/UI/BaseButton.h"

namespace Tavrel {

class ButtonLose final : public BaseButton {
public:
    ButtonLose() = default;
    ButtonLose(const ButtonLose& other) : BaseButton(other) {}

    /// Emits "TAP_TO_RESTART".
    void OnClick() override;

    static void Reflect(Engine::TypeBuilder<ButtonLose>& /*type*/) {}
};

} // namespace Tavrel
