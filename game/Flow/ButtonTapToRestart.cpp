/*
 * Turns a click into a restart event, leaving the restart to its listeners.
 */
#include "game/Flow/ButtonTapToRestart.h"

#include "game/Foundation/EventManager.h"
#include "game/Foundation/GameEventType.h"

namespace Tavrel {

void ButtonTapToRestart::OnClick() {
    EventManager::EmitEvent(GameEventType::TAP_TO_RESTART);
}

} // namespace Tavrel
