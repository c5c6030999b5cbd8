/*
 * Enters the interface's component types, and one sequence type, in the engine's type registry,
 * each under a fixed text name. RegisterUITypes is the single entry point and keeps no state of
 * its own; it has to run before anything looks these types up by name. The headers above are
 * needed because each registration is a template that takes the class itself.
 */
#include "game/UI/UITypes.h"

#include "engine/core/TypeRegistry.h"
#include "game/Economy/WinGiftPanel.h"
#include "game/Finale/ISequence.h"
#include "game/UI/AddCurrencyButton.h"
#include "game/UI/BackButton.h"
#include "game/UI/BannerInset.h"
#include "game/UI/BossHealthLeft.h"
#include "game/UI/ButtonLose.h"
#include "game/UI/ButtonLoseBoss.h"
#include "game/UI/ButtonSound.h"
#include "game/UI/ButtonWin.h"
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
#include "game/UI/PlayUiSound.h"
#include "game/UI/ProgressLevelDisabler.h"
#include "game/UI/ProgressMarkers.h"
#include "game/UI/RestoredNotice.h"
#include "game/UI/ResumeOverlay.h"
#include "game/UI/StartPanelLayout.h"
#include "game/UI/TextMover.h"
#include "game/UI/ToggleShowUI.h"
#include "game/UI/UI.h"
#include "game/UI/UiSounds.h"

namespace Modules::UI {

void RegisterUITypes() {
    // Registering a type again under the same name does nothing, so a second call is harmless.
    using Engine::TypeRegistry;
    // The text is the key, separate from the C++ name: renaming a class here changes nothing for
    // lookups, while changing the text breaks whatever refers to the type by it.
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
    // Names are registered without their namespace: Tavrel::PauseMenu is just "PauseMenu". A new
    // type from either namespace therefore needs a text not yet used in this list.
    TypeRegistry::RegisterComponent<Tavrel::PauseMenu>("PauseMenu");
    TypeRegistry::RegisterComponent<Tavrel::BannerInset>("BannerInset");
    TypeRegistry::RegisterComponent<Tavrel::HudDemo>("HudDemo");

    // The result panels: their buttons, the win panel, the boss's health on the lost fight's
    // panel, the store's coins-for-a-video button, and the interface's sounds.
    TypeRegistry::RegisterComponent<Tavrel::ButtonWin>("ButtonWin");
    TypeRegistry::RegisterComponent<Tavrel::ButtonLose>("ButtonLose");
    TypeRegistry::RegisterComponent<Tavrel::ButtonLoseBoss>("ButtonLoseBoss");
    TypeRegistry::RegisterComponent<Tavrel::WinGiftPanel>("WinGiftPanel");
    TypeRegistry::RegisterComponent<Tavrel::BossHealthLeft>("BossHealthLeft");
    // Unqualified because it is found from Modules::UI, unlike its neighbours from Tavrel.
    TypeRegistry::RegisterComponent<AddCurrencyButton>("AddCurrencyButton");
    TypeRegistry::RegisterComponent<Tavrel::UiSounds>("UiSounds");
    TypeRegistry::RegisterComponent<Tavrel::ButtonSound>("ButtonSound");
    // Registered through Register with ISequence as second argument, not through
    // RegisterComponent: this one is entered as an ISequence, so it does not belong with the
    // component calls around it.
    TypeRegistry::Register<Tavrel::PlayUiSound, Tavrel::ISequence>("PlayUiSound");

    // The in-play display and the coin balances.
    TypeRegistry::RegisterComponent<Tavrel::LevelProgressBar>("LevelProgressBar");
    TypeRegistry::RegisterComponent<Tavrel::ProgressMarkers>("ProgressMarkers");
    TypeRegistry::RegisterComponent<Tavrel::PanelCoin>("PanelCoin");
    TypeRegistry::RegisterComponent<Tavrel::CoinsCounter>("CoinsCounter");
    TypeRegistry::RegisterComponent<Tavrel::MoneyEarned>("MoneyEarned");
    TypeRegistry::RegisterComponent<Tavrel::ProgressLevelDisabler>("ProgressLevelDisabler");
    // A new interface component needs its header above and a line in this function.
    TypeRegistry::RegisterComponent<Tavrel::TextMover>("TextMover");
}

} // namespace Modules::UI
