/*
 * Opens the win panel with a bundle in which GetData<bool>() finds true.
 */
#include "game/UI/ContinueToWinButton.h"

#include "game/UI/DataProvider.h"
#include "game/UI/UI.h"

namespace Modules::UI {

void ContinueToWinButton::OnClick() {
    if (UI* ui = UI::Instance()) {
        ui->Open(TypePanelID::WIN, DataProvider(true));
    }
}

} // namespace Modules::UI
