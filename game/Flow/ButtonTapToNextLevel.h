#pragma once
// ButtonTapToNextLevel: a click skips the level (GameManager::DebugNextLevel); nothing without a manager.
// Main thread only.
#include "engine/core/TypeBuilder.h"
#include "game/UI/BaseButton.h"

namespace Tavrel {

class ButtonTapToNextLevel final : public BaseButton {
public:
    ButtonTapToNextLevel() = default;
    ButtonTapToNextLevel(const ButtonTapToNextLevel& other) : BaseButton(other) {}

    static void Reflect(Engine::TypeBuilder<ButtonTapToNextLevel>& /*type*/) {}

protected:
    void OnClick() override;
};

} // namespace Tavrel
