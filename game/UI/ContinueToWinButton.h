#pragma once
// ContinueToWinButton: a click opens the win panel as a won level does (with the data bundle
// `true`), the way on from the prize screen. Nothing without a panel manager. Main thread only.
#include "engine/core/TypeBuilder.h"
#include "game/UI/BaseButton.h"

namespace Modules::UI {

class ContinueToWinButton final : public Tavrel::BaseButton {
public:
    ContinueToWinButton() = default;
    ContinueToWinButton(const ContinueToWinButton& other) : BaseButton(other) {}

    static void Reflect(Engine::TypeBuilder<ContinueToWinButton>& /*type*/) {}

protected:
    void OnClick() override;
};

} // namespace Modules::UI
