/*
 * Turns a click into the restart event and keeps no state.
 */
#include "game/UI/ButtonLose.h"

#include "game/Foundation/EventManager.h"
#include "game/Foundation/GameEventType.h"

namespace Tavrel {

void ButtonLose::OnClick() {
    EventManager::EmitEvent(GameEventType::TAP_TO_RESTART);
}

} // namespace Tavrel
