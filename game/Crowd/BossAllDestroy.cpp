/*
 * Plays the end of the boss's crowd as a single routine whose waits space out its events.
 * Destroying the object comes last, since the routine runs on a component of that same object.
 */
#include "game/Crowd/BossAllDestroy.h"

#include "engine/core/GameObject.h"
#include "engine/core/WaitForEndOfFrame.h"
#include "engine/core/WaitForFixedUpdate.h"
#include "engine/core/WaitForSeconds.h"
#include "game/Foundation/EventManager.h"
#include "game/Foundation/GameEventType.h"

namespace Tavrel {

Engine::Routine BossAllDestroy::DelayAllDestroy() {
    co_await Engine::WaitForFixedUpdate();
    EventManager::EmitEvent(GameEventType::ALL_HUMAN_IN_CROWD_BOSS_DESTROY);
    co_await Engine::WaitForSeconds(DELAY_WIN);
    EventManager::EmitEvent(GameEventType::WIN);
    co_await Engine::WaitForEndOfFrame();
    Destroy(&GetGameObject());
}

} // namespace Tavrel
