/*
 * Runs the end of the player's crowd as a coroutine: wait, emit the event, wait again, call back,
 * destroy.
 */
#include "game/Crowd/PlayerAllDestroy.h"

#include "engine/core/GameObject.h"
#include "engine/core/WaitForEndOfFrame.h"
#include "engine/core/WaitForFixedUpdate.h"
#include "game/Foundation/EventManager.h"
#include "game/Foundation/GameEventType.h"

namespace Tavrel {

Engine::Routine PlayerAllDestroy::DelayAllDestroy() {
    co_await Engine::WaitForFixedUpdate();
    if (!_didEvent) {
        EventManager::EmitEvent(GameEventType::ALL_HUMAN_IN_CROWD_PALYER_DESTROY);
        _didEvent = true;
    }
    co_await Engine::WaitForEndOfFrame();
    // The callback runs before the destroy request, so it can still use the crowd object.
    if (_callBackAllDestroy) {
        _callBackAllDestroy();
    }
    Destroy(&GetGameObject());
}

} // namespace Tavrel
