/*
 * Turns a click into the win event, without checking the run's state.
 */
#include "game/Flow/ButtonTapToWinLevel.h"

#include "game/Foundation/EventManager.h"
#include "game/Foundation/GameEventType.h"

namespace Tavrel {

void ButtonTapToWinLevel::OnClick() {
    EventManager::EmitEvent(GameEventType::WIN);
}

} // namespace Tavrel
