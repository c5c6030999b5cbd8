/*
 * Wires the buttons to the menu's own methods in Start and keeps the open flag, the time hold and
 * the card's visibility moving together in Open and Close. OnEnable and OnDisable bracket the
 * subscription to panel changes, whose handler just closes the card. The toggles write straight to
 * Saves, and Refresh reads the values back to repaint both labels and images, so no setting is
 * cached here that could drift.
 */
#include "game/UI/PauseMenu.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "game/Foundation/Saves.h"
#include "game/UI/UI.h"

namespace Tavrel {

using Modules::Saves::Saves;

// _hold, _open and _subscribed are left out on purpose of the list and keep their defaults, so the
// copy subscribes for itself in its own OnEnable. A new designer field has to be added here by
// hand.
PauseMenu::PauseMenu(const PauseMenu& other)
    : Component(other), _pauseButton(other._pauseButton), _card(other._card),
      _resumeButton(other._resumeButton), _soundButton(other._soundButton),
      _vibrationButton(other._vibrationButton), _soundLabel(other._soundLabel),
      _vibrationLabel(other._vibrationLabel), _soundTitle(other._soundTitle),
      _vibrationTitle(other._vibrationTitle), _onColor(other._onColor), _offColor(other._offColor) {}

void PauseMenu::Reflect(Engine::TypeBuilder<PauseMenu>& type) {
    type.Field("_pauseButton", &PauseMenu::_pauseButton)
        .Field("_card", &PauseMenu::_card)
        .Field("_resumeButton", &PauseMenu::_resumeButton)
        .Field("_soundButton", &PauseMenu::_soundButton)
        .Field("_vibrationButton", &PauseMenu::_vibrationButton)
        .Field("_soundLabel", &PauseMenu::_soundLabel)
        .Field("_vibrationLabel", &PauseMenu::_vibrationLabel)
        .Field("_soundTitle", &PauseMenu::_soundTitle)
        .Field("_vibrationTitle", &PauseMenu::_vibrationTitle)
        .Field("_onColor", &PauseMenu::_onColor)
        .Field("_offColor", &PauseMenu::_offColor);
}

void PauseMenu::Start() {
    const auto bind = [this](Engine::Button* button, const char* field, Engine::Listener<> listener) {
        if (button == nullptr) {
            Engine::Log::Warning("PauseMenu on '{}': no {}; it does nothing", GetName(), field);
            return;
        }
        button->onClick.Add(std::move(listener));
    };
    bind(_pauseButton.Get(), "_pauseButton", Engine::Listener<>::Of<&PauseMenu::Open>(this));
    bind(_resumeButton.Get(), "_resumeButton", Engine::Listener<>::Of<&PauseMenu::Close>(this));
    bind(_soundButton.Get(), "_soundButton", Engine::Listener<>::Of<&PauseMenu::ToggleSound>(this));
    bind(_vibrationButton.Get(), "_vibrationButton",
         Engine::Listener<>::Of<&PauseMenu::ToggleVibration>(this));
    if (!_card) {
        Engine::Log::Warning("PauseMenu on '{}': no _card; the pause button does nothing", GetName());
    }
    Refresh();
}

void PauseMenu::OnEnable() {
    // Hides the card directly, because Close would return early while _open is false and leave a
    // card that was saved visible on screen.
    ShowCard(false);
    if (Modules::UI::UI* ui = Modules::UI::UI::Instance()) {
        ui->OnPanelChanged.Add(Engine::Listener<int>::Of<&PauseMenu::PanelChanged>(this));
        _subscribed = true;
    }
}

void PauseMenu::OnDisable() {
    Close();
    // OnEnable may have found no UI instance, in which case there is nothing to remove.
    if (_subscribed) {
        if (Modules::UI::UI* ui = Modules::UI::UI::Instance()) {
            // The listener is built anew to name the one to take out, so object and method must
            // match those given in OnEnable.
            ui->OnPanelChanged.Remove(Engine::Listener<int>::Of<&PauseMenu::PanelChanged>(this));
        }
        _subscribed = false;
    }
}

void PauseMenu::PanelChanged(int /*id*/) {
    Close();
}

void PauseMenu::Open() {
    // A disabled menu must not open: its OnDisable has already run, so hiding the panel would no
    // longer release the hold.
    if (_open || !_card || !IsActiveAndEnabled()) {
        return;
    }
    _open = true;
    _hold.Set(true);
    // The settings may have changed elsewhere while the card was hidden, so they are read again
    // before it shows.
    Refresh();
    ShowCard(true);
}

void PauseMenu::Close() {
    if (!_open) {
        return;
    }
    _open = false;
    _hold.Set(false);
    ShowCard(false);
}

void PauseMenu::ToggleSound() {
    // Any value above 0 counts as on: 1 or 3 becomes 0, while 0 or a negative value becomes 1.
    Saves::SoundSetting().SetValue(Saves::SoundSetting().Value() > 0 ? 0 : 1);
    Refresh();
}

void PauseMenu::ToggleVibration() {
    Saves::VibrationSetting().SetValue(Saves::VibrationSetting().Value() > 0 ? 0 : 1);
    Refresh();
}

void PauseMenu::ShowCard(bool show) const {
    if (Engine::GameObject* card = _card.Get(); card != nullptr && card->IsActiveSelf() != show) {
        card->SetActive(show);
    }
}

void PauseMenu::Refresh() const {
    ShowToggle(_soundButton.Get(), _soundLabel.Get(), _soundTitle, Saves::SoundSetting().Value() > 0,
               _onColor, _offColor);
    ShowToggle(_vibrationButton.Get(), _vibrationLabel.Get(), _vibrationTitle,
               Saves::VibrationSetting().Value() > 0, _onColor, _offColor);
}

void PauseMenu::ShowToggle(Engine::Button* button, Engine::Text* label, const std::string& title, bool on,
                           const Engine::Color& onColor, const Engine::Color& offColor) {
    if (label != nullptr) {
        label->SetText(title + (on ? " ON" : " OFF"));
    }
    if (button != nullptr) {
        // The graphic found on the button can be the label itself when both sit on one object;
        // tinting it would recolour the text instead of a background.
        if (auto* image = button->GetComponent<Engine::Graphic>(); image != nullptr && image != label) {
            image->SetColor(on ? onColor : offColor);
        }
    }
}

} // namespace Tavrel
