/*
 * Forwards the button's click as an event and keeps no state of its own.
 */
#include "game/Flow/NextLevel.h"

#include "game/Foundation/EventManager.h"
#include "game/Foundation/GameEventType.h"

namespace Tavrel {

void NextLevel::OnClick() {
    EventManager::EmitEvent(GameEventType::TAP_TO_NEXT);
}

} // namespace Tavrel
