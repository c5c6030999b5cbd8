/*
 * Turns a click into the next-level event and keeps no state.
 */
#include "game/UI/ButtonWin.h"

#include "game/Foundation/EventManager.h"
#include "game/Foundation/GameEventType.h"

namespace Tavrel {

void ButtonWin::OnClick() {
    EventManager::EmitEvent(GameEventType::TAP_TO_NEXT);
}

} // namespace Tavrel
