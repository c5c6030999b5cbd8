/*
 * Implements the routine that ends an enemy crowd, with one wait before the announcement and
 * another before the removal.
 */
#include "game/Crowd/EnemyAllDestroy.h"

#include "engine/core/GameObject.h"
#include "engine/core/WaitForEndOfFrame.h"
#include "engine/core/WaitForFixedUpdate.h"
#include "game/Foundation/EventManager.h"
#include "game/Foundation/GameEventType.h"

namespace Tavrel {

Engine::Routine EnemyAllDestroy::DelayAllDestroy() {
    co_await Engine::WaitForFixedUpdate();
    EventManager::EmitEvent(GameEventType::ALL_HUMAN_IN_CROWD_ENEMY_DESTROY);
    // This wait keeps the crowd object alive while listeners react to the event.
    co_await Engine::WaitForEndOfFrame();
    Destroy(&GetGameObject());
}

} // namespace Tavrel
