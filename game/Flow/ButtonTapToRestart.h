#pragma once
// ButtonTapToRestart: a click emits "TAP_TO_RESTART" (the lose panels: play the same level again).
// Main thread only.
#include "engine/core/TypeBuilder.h"
#include "game/UI/BaseButton.h"

namespace Tavrel {

class ButtonTapToRestart final : public BaseButton {
public:
    ButtonTapToRestart() = default;
    ButtonTapToRestart(const ButtonTapToRestart& other) : BaseButton(other) {}

    static void Reflect(Engine::TypeBuilder<ButtonTapToRestart>& /*type*/) {}

protected:
    void OnClick() override;
};

} // namespace Tavrel
