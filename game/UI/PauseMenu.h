#pragma once
// PauseMenu: the run's pause. A round button (`_pauseButton`, top left of the run's panel) opens
// a card (`_card`, hidden until then) over the run with RESUME (`_resumeButton`) and two toggles:
// sound (`_soundButton`, Saves::SoundSetting, which SoundSwitch applies to the mixer) and
// vibration (`_vibrationButton`, Saves::VibrationSetting). Each toggle's label (`_soundLabel`,
// `_vibrationLabel`) reads "ON" or "OFF" after its `_soundTitle`/`_vibrationTitle`, and its image
// takes `_onColor` or `_offColor`.
//
// While the card shows, game time stands still through the menu's own PauseHold, so the
// application's pause (ResumeOverlay's hold) neither ends it nor is ended by it: time runs again
// exactly when neither holds. The card closes on RESUME, when any panel opens (the panel manager's
// OnPanelChanged: a level's end, a reload) and when the menu is disabled (its panel hidden). It
// never opens by itself. A missing reference logs the field once and that part does nothing.
// Main thread only.
#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"
#include "engine/core/PauseHold.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"

#include <string>

namespace Engine {
class Button;
class Graphic;
class Text;
} // namespace Engine

namespace Tavrel {

class PauseMenu final : public Engine::Component {
public:
    PauseMenu() = default;
    /// Copies the designer fields; a copy is closed and holds nothing.
    PauseMenu(const PauseMenu& other);
    PauseMenu& operator=(const PauseMenu&) = delete;

    /// Shows the card and holds game time (nothing when open already).
    void Open();
    /// Hides the card and lets go of game time (nothing when closed).
    void Close();
    bool IsOpen() const { return _open; }
    void ToggleSound();
    void ToggleVibration();

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    static void Reflect(Engine::TypeBuilder<PauseMenu>& type);

    Engine::Ref<Engine::Button> _pauseButton;
    Engine::Ref<Engine::GameObject> _card;
    Engine::Ref<Engine::Button> _resumeButton;
    Engine::Ref<Engine::Button> _soundButton;
    Engine::Ref<Engine::Button> _vibrationButton;
    Engine::Ref<Engine::Text> _soundLabel;
    Engine::Ref<Engine::Text> _vibrationLabel;
    std::string _soundTitle = "SOUND";
    std::string _vibrationTitle = "VIBRATION";
    Engine::Color _onColor{0.30f, 0.80f, 0.36f, 1.0f};
    Engine::Color _offColor{0.55f, 0.58f, 0.64f, 1.0f};

private:
    void PanelChanged(int id);
    void ShowCard(bool show) const;
    void Refresh() const;
    static void ShowToggle(Engine::Button* button, Engine::Text* label, const std::string& title, bool on,
                           const Engine::Color& onColor, const Engine::Color& offColor);

    Engine::PauseHold _hold;
    bool _open = false;
    bool _subscribed = false;
};

} // namespace Tavrel
