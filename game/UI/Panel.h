#pragma once
// Panel: the game's ordinary panel — a scene object under the canvas shown by activating it and
// hidden by deactivating it, each followed by a wait for the end of the frame. `_panelID` is its
// id (designer value). Placed panels start inactive, except the one opened at start-up.
// Main thread only.
#include "engine/core/Component.h"
#include "engine/core/TypeBuilder.h"
#include "game/UI/IPanel.h"
#include "game/UI/TypePanelID.h"

namespace Modules::UI {

class Panel : public Engine::Component, public IPanel {
public:
    int Id() const override { return static_cast<int>(_panelID); }
    TypePanelID PanelID() const { return _panelID; }
    void SetPanelID(TypePanelID id) { _panelID = id; }

    /// Activates the panel's object, then waits for the end of the frame.
    Engine::Routine Show() override;
    /// Deactivates the panel's object, then waits for the end of the frame.
    Engine::Routine Hide() override;
    Engine::GameObject& PanelObject() const override { return GetGameObject(); }

    static void Reflect(Engine::TypeBuilder<Panel>& type);

private:
    TypePanelID _panelID = TypePanelID::NONE;
};

} // namespace Modules::UI
