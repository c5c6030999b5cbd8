#pragma once
// ButtonTapToWinLevel: a click emits "WIN" (a developer shortcut that wins the level at once).
// Main thread only.
#include "engine/core/TypeBuilder.h"
#include "game/UI/BaseButton.h"

namespace Tavrel {

class ButtonTapToWinLevel final : public BaseButton {
public:
    ButtonTapToWinLevel() = default;
    ButtonTapToWinLevel(const ButtonTapToWinLevel& other) : BaseButton(other) {}

    static void Reflect(Engine::TypeBuilder<ButtonTapToWinLevel>& /*type*/) {}

protected:
    void OnClick() override;
};

} // namespace Tavrel
