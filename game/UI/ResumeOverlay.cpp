/*
 * Tracks two things separately: whether time is held and whether the overlay shows. Leaving takes
 * the hold in any case but shows the overlay only in a run. Coming back either releases at once or
 * arms the press guard, after which a press hides the overlay and releases.
 */
#include "game/UI/ResumeOverlay.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/UI/TypePanelID.h"
#include "game/UI/UI.h"

namespace Modules::UI {
namespace {

// A run is in play while its panel is on top: there, coming back waits for the tap.
bool InRun() {
    const UI* ui = UI::Instance();
    // An empty stack is ruled out before the current panel is asked for.
    return ui != nullptr && !ui->StackIds().empty() &&
           ui->CurrentPanelId() == static_cast<int>(TypePanelID::GAMEPLAY);
}

} // namespace

void ResumeOverlay::Reflect(Engine::TypeBuilder<ResumeOverlay>& type) {
    type.Field("_overlay", &ResumeOverlay::_overlay);
}

bool ResumeOverlay::IsShowing() const {
    const Engine::GameObject* overlay = _overlay.Get();
    return overlay != nullptr && overlay->IsActiveSelf();
}

void ResumeOverlay::Awake() {
    if (!_overlay) {
        Engine::Log::Warning(
            "ResumeOverlay on '{}': no _overlay; a run resumes as soon as the game comes back", GetName());
    }
    ShowOverlay(false);
}

void ResumeOverlay::OnApplicationPause(bool paused) {
    _away = paused;
    if (paused) {
        Hold();
        if (InRun()) {
            ShowOverlay(true);
        }
        return;
    }
    // Asks what is on screen rather than InRun: with no _overlay set there is nothing to tap, and
    // waiting would hold time for good.
    if (IsShowing()) {
        _guard.Open(); // presses count from the return, not from when the overlay showed
    } else {
        Release();
    }
}

bool ResumeOverlay::AcceptsPress(const Engine::PointerEventData& event) const {
    return !_away && _guard.Accepts(event);
}

void ResumeOverlay::OnPointerDown(const Engine::PointerEventData& /*event*/) {
    if (_away || !IsShowing()) {
        return;
    }
    ShowOverlay(false);
    Release();
}

void ResumeOverlay::Update() {
    _guard.Update();
}

void ResumeOverlay::OnDisable() {
    ShowOverlay(false);
    Release();
    // Otherwise a component disabled while away would go on refusing presses once enabled again.
    _away = false;
}

void ResumeOverlay::Hold() {
    // Repeated pause notifications set the hold once, and one Release undoes them.
    if (!_holding) {
        _holding = true;
        _pauseHold.Set(true);
    }
}

void ResumeOverlay::Release() {
    if (_holding) {
        _holding = false;
        _pauseHold.Set(false);
    }
}

void ResumeOverlay::ShowOverlay(bool show) {
    if (Engine::GameObject* overlay = _overlay.Get(); overlay != nullptr && overlay->IsActiveSelf() != show) {
        overlay->SetActive(show);
    }
}

} // namespace Modules::UI
