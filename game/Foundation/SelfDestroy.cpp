/*
 * Hands the delay to the engine once, in Start, so it must be set before the object first runs.
 */
#include "game/Foundation/SelfDestroy.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeBuilder.h"

namespace MyUtilites {

void SelfDestroy::Start() {
    Destroy(&GetGameObject(), _delayDestroy);
}

void SelfDestroy::Reflect(Engine::TypeBuilder<SelfDestroy>& type) {
    type.Field("_delayDestroy", &SelfDestroy::_delayDestroy);
}

} // namespace MyUtilites
