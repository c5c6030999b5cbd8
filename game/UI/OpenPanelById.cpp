/*
 * Passes a click on to the panel manager as an Open of the configured id, or logs a warning
 * without one.
 */
#include "game/UI/OpenPanelById.h"

#include "engine/core/Log.h"
#include "game/UI/UI.h"

namespace Modules::UI {

void OpenPanelById::OnClick() {
    UI* manager = UI::Instance();
    if (manager == nullptr) {
        Engine::Log::Warning("OpenPanelById on '{}': there is no panel manager", GetName());
        return;
    }
    manager->Open(_id);
}

void OpenPanelById::Reflect(Engine::TypeBuilder<OpenPanelById>& type) {
    // Data bindings refer to OnClick by this registered name.
    type.Field("_id", &OpenPanelById::_id).Method("OnClick", &OpenPanelById::OnClick);
}

} // namespace Modules::UI
