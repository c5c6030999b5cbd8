/*
 * Turns a click into the same restart event that ButtonLose emits.
 */
#include "game/UI/ButtonLoseBoss.h"

#include "game/Foundation/EventManager.h"
#include "game/Foundation/GameEventType.h"

namespace Tavrel {

void ButtonLoseBoss::OnClick() {
    EventManager::EmitEvent(GameEventType::TAP_TO_RESTART);
}

} // namespace Tavrel
