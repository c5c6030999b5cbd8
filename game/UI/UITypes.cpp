#include "game/UI/UITypes.h"

#include "engine/core/TypeRegistry.h"
#include "game/UI/BackButton.h"
#include "game/UI/BannerInset.h"
#include "game/UI/CoinsCounter.h"
#include "game/UI/ContinueToWinButton.h"
#include "game/UI/DialogEscape.h"
#include "game/UI/HudDemo.h"
#include "game/UI/LevelNumber.h"
#include "game/UI/LevelProgressBar.h"
#include "game/UI/MoneyEarned.h"
#include "game/UI/OpenPanelById.h"
#include "game/UI/Panel.h"
#include "game/UI/PanelCoin.h"
#include "game/UI/PauseMenu.h"
#include "game/UI/ProgressLevelDisabler.h"
#include "game/UI/ProgressMarkers.h"
#include "game/UI/RestoredNotice.h"
#include "game/UI/ResumeOverlay.h"
#include "game/UI/StartPanelLayout.h"
#include "game/UI/TextMover.h"
#include "game/UI/ToggleShowUI.h"
#include "game/UI/UI.h"

namespace Modules::UI {

void RegisterUITypes() {
    // Registering a type again under the same name does nothing, so a second call is harmless.
    using Engine::TypeRegistry;
    TypeRegistry::RegisterComponent<UI>("UI");
    TypeRegistry::RegisterComponent<Panel>("Panel");
    TypeRegistry::RegisterComponent<OpenPanelById>("OpenPanelById");
    TypeRegistry::RegisterComponent<ToggleShowUI>("ToggleShowUI");
    TypeRegistry::RegisterComponent<LevelNumber>("LevelNumber");
    TypeRegistry::RegisterComponent<StartPanelLayout>("StartPanelLayout");
    TypeRegistry::RegisterComponent<RestoredNotice>("RestoredNotice");
    TypeRegistry::RegisterComponent<BackButton>("BackButton");
    TypeRegistry::RegisterComponent<ContinueToWinButton>("ContinueToWinButton");
    TypeRegistry::RegisterComponent<DialogEscape>("DialogEscape");
    TypeRegistry::RegisterComponent<ResumeOverlay>("ResumeOverlay");
    TypeRegistry::RegisterComponent<Tavrel::PauseMenu>("PauseMenu");
    TypeRegistry::RegisterComponent<Tavrel::BannerInset>("BannerInset");
    TypeRegistry::RegisterComponent<Tavrel::HudDemo>("HudDemo");
    // The in-play display and the coin balances.
    TypeRegistry::RegisterComponent<Tavrel::LevelProgressBar>("LevelProgressBar");
    TypeRegistry::RegisterComponent<Tavrel::ProgressMarkers>("ProgressMarkers");
    TypeRegistry::RegisterComponent<Tavrel::PanelCoin>("PanelCoin");
    TypeRegistry::RegisterComponent<Tavrel::CoinsCounter>("CoinsCounter");
    TypeRegistry::RegisterComponent<Tavrel::MoneyEarned>("MoneyEarned");
    TypeRegistry::RegisterComponent<Tavrel::ProgressLevelDisabler>("ProgressLevelDisabler");
    TypeRegistry::RegisterComponent<Tavrel::TextMover>("TextMover");
}

} // namespace Modules::UI
