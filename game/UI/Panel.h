#pragma once
// Panel: the game's ordinary panel — a scene object under the canvas shown by activating it and
// hidden by deactivating it, each followed by a wait for the end of the frame. `_panelID` is its
// id (designer value). Placed panels start inactive, except the one opened at start-up.
//
// Each time it becomes active it ignores presses for a moment (PressGuard::GUARD_SECONDS from its
// first frame on screen), as phone games do, and never takes a press that began before it was on
// screen: a quick double or triple tap on NEXT does not also start the run on the start panel that
// the first tap opened. Main thread only.
#include "engine/core/Component.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/PointerHandlers.h"
#include "game/UI/IPanel.h"
#include "game/UI/PressGuard.h"
#include "game/UI/TypePanelID.h"

namespace Modules::UI {

class Panel : public Engine::Component, public IPanel, public Engine::IPressFilter {
public:
    int Id() const override { return static_cast<int>(_panelID); }
    TypePanelID PanelID() const { return _panelID; }
    void SetPanelID(TypePanelID id) { _panelID = id; }

    /// Activates the panel's object, then waits for the end of the frame.
    Engine::Routine Show() override;
    /// Deactivates the panel's object, then waits for the end of the frame.
    Engine::Routine Hide() override;
    Engine::GameObject& PanelObject() const override { return GetGameObject(); }

    /// False during the moment after the panel became active, and for presses begun before.
    bool AcceptsPress(const Engine::PointerEventData& event) const override { return _guard.Accepts(event); }

    void OnEnable() override { _guard.Open(); }
    void Update() override { _guard.Update(); }

    static void Reflect(Engine::TypeBuilder<Panel>& type);

private:
    TypePanelID _panelID = TypePanelID::NONE;
    PressGuard _guard;
};

} // namespace Modules::UI
