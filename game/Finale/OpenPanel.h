#pragma once
// OpenPanel: a step that opens the panel `_panelId` through the panel manager, with no data, then
// waits one frame. Without a panel manager it logs a warning and ends. Main thread only.
#include "engine/core/TypeBuilder.h"
#include "game/Finale/ISequence.h"
#include "game/UI/TypePanelID.h"

namespace Tavrel {

class OpenPanel final : public ISequence {
public:
    Modules::UI::TypePanelID _panelId = Modules::UI::TypePanelID::NONE;

    Engine::Routine Do(SequenceSite site) override;

    static void Reflect(Engine::TypeBuilder<OpenPanel>& type);
};

} // namespace Tavrel
