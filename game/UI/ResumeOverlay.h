#pragma once
// ResumeOverlay: holds the game still while the application is away and, when it comes back in
// the middle of a run, waits for a tap before the run goes on ("TAP TO RESUME"), so a player who
// returns is never dropped into a moving run.
//
// On the application's pause (the window lost focus or was minimised, the app went to the
// background: OnApplicationPause) game time stops (its own PauseHold: the pause menu's hold is
// another), and in a run — the run's panel (GAMEPLAY) on top — the overlay `_overlay` shows. When the
// application comes back, time runs on at once if no overlay shows (menus and result panels wait for the
// player anyway); otherwise it stays stopped until a press lands on the overlay. The overlay takes no press
// while the application is away nor for PressGuard::GUARD_SECONDS after it came back, so the click that
// brings the window back does not also resume the run. The press that resumes is a finger on the
// screen: held and dragged, it steers at once. Disabling the component lets time run again.
//
// It sits on an active object above the panels (the overlay's own canvas, drawn on top); presses
// reach it from the graphics under `_overlay` that take pointers. Main thread only.
#include "engine/core/Component.h"
#include "engine/core/PauseHold.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/PointerHandlers.h"
#include "game/UI/PressGuard.h"

namespace Modules::UI {

class ResumeOverlay final : public Engine::Component,
                            public Engine::IPointerDownHandler,
                            public Engine::IPressFilter {
public:
    ResumeOverlay() = default;
    /// Copies the designer field; a copy holds nothing.
    ResumeOverlay(const ResumeOverlay& other) : Component(other), _overlay(other._overlay) {}
    ResumeOverlay& operator=(const ResumeOverlay&) = delete;

    /// True while the overlay shows (and game time is held until it is tapped).
    bool IsShowing() const;
    /// True while this component holds game time still.
    bool IsHolding() const { return _holding; }

    /// Designer value: the object shown over the run while it waits for the tap.
    void SetOverlay(Engine::GameObject* overlay) { _overlay = Engine::Ref<Engine::GameObject>(overlay); }

    void OnApplicationPause(bool paused) override;
    void OnPointerDown(const Engine::PointerEventData& event) override;
    bool AcceptsPress(const Engine::PointerEventData& event) const override;
    void Awake() override;
    void Update() override;
    void OnDisable() override;

    static void Reflect(Engine::TypeBuilder<ResumeOverlay>& type);

private:
    void Hold();
    void Release();
    void ShowOverlay(bool show);

    Engine::Ref<Engine::GameObject> _overlay;
    PressGuard _guard;
    Engine::PauseHold _pauseHold;
    bool _holding = false;
    bool _away = false;
};

} // namespace Modules::UI
