/*
 * Hands the component's own object to the engine on waking.
 */
#include "game/Flow/DontDestroy.h"

#include "engine/core/GameObject.h"

namespace Tavrel {

void DontDestroy::Awake() {
    DontDestroyOnLoad(&GetGameObject());
}

} // namespace Tavrel
