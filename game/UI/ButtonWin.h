#pragma once
// ButtonWin: the win panel's next button. A click emits "TAP_TO_NEXT" (no argument); the game
// manager then opens the START panel and loads the next level. The control is found by the
// BaseButton rule. Main thread only.
#include "engine/core/TypeBuilder.h"
#include "game/UI/BaseButton.h"

namespace Tavrel {

class ButtonWin final : public BaseButton {
public:
    ButtonWin() = default;
    ButtonWin(const ButtonWin& other) : BaseButton(other) {}

    /// Emits "TAP_TO_NEXT".
    void OnClick() override;

    static void Reflect(Engine::TypeBuilder<ButtonWin>& /*type*/) {}
};

} // namespace Tavrel
