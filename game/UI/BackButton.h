#pragma once
// BackButton: a click goes back to the panel under the current one (UI::Back), as a dialog's
// close button does; nothing without a panel manager or with an empty stack. Main thread only.
#include "engine/core/TypeBuilder.h"
#include "game/UI/BaseButton.h"

namespace Modules::UI {

class BackButton final : public Tavrel::BaseButton {
public:
    BackButton() = default;
    BackButton(const BackButton& other) : BaseButton(other) {}

    static void Reflect(Engine::TypeBuilder<BackButton>& /*type*/) {}

protected:
    void OnClick() override;
};

} // namespace Modules::UI
