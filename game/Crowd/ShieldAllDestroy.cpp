/*
 * Queues the object's destruction; co_return makes this a routine without waits.
 */
#include "game/Crowd/ShieldAllDestroy.h"

#include "engine/core/GameObject.h"

namespace Tavrel {

Engine::Routine ShieldAllDestroy::DelayAllDestroy() {
    Destroy(&GetGameObject());
    co_return;
}

} // namespace Tavrel
