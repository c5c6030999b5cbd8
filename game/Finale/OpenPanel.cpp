/*
 * Opens a panel chosen in the data as one script step. Do looks up the manager when the step runs,
 * so one created after the script was read is still found.
 */
#include "game/Finale/OpenPanel.h"

#include "engine/core/NextFrame.h"
#include "game/UI/UI.h"

namespace Tavrel {

Engine::Routine OpenPanel::Do(SequenceSite site) {
    Modules::UI::UI* manager = Modules::UI::UI::Instance();
    if (manager == nullptr) {
        site.Warn("OpenPanel", "_panelId", "cannot open: there is no panel manager; step skipped");
        co_return;
    }
    manager->Open(_panelId);
    co_await Engine::NextFrame();
}

void OpenPanel::Reflect(Engine::TypeBuilder<OpenPanel>& type) {
    type.Field("_panelId", &OpenPanel::_panelId);
}

} // namespace Tavrel
