/*
 * Switches the panel's object on or off before the first wait and touches no member after it, as
 * IPanel requires.
 */
#include "game/UI/Panel.h"

#include "engine/core/WaitForEndOfFrame.h"

namespace Modules::UI {

Engine::Routine Panel::Show() {
    GetGameObject().SetActive(true);
    co_await Engine::WaitForEndOfFrame();
}

Engine::Routine Panel::Hide() {
    GetGameObject().SetActive(false);
    co_await Engine::WaitForEndOfFrame();
}

void Panel::Reflect(Engine::TypeBuilder<Panel>& type) {
    type.Field("_panelID", &Panel::_panelID);
}

} // namespace Modules::UI
