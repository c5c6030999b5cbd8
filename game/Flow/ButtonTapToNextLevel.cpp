/*
 * Forwards a click to the current GameManager, looked up anew each time.
 */
#include "game/Flow/ButtonTapToNextLevel.h"

#include "game/Flow/GameManager.h"

namespace Tavrel {

void ButtonTapToNextLevel::OnClick() {
    if (GameManager* manager = GameManager::Instance()) {
        manager->DebugNextLevel();
    }
}

} // namespace Tavrel
