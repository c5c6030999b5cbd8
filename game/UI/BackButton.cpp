/*
 * Calls UI::Back only with an open panel, which Back asserts.
 */
#include "game/UI/BackButton.h"

#include "game/UI/UI.h"

namespace Modules::UI {

void BackButton::OnClick() {
    UI* ui = UI::Instance();
    if (ui != nullptr && !ui->StackIds().empty()) {
        ui->Back();
    }
}

} // namespace Modules::UI
