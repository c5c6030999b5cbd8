/*
 * Supplies the last step of the timer inherited from TimedPutAway: the component it receives goes
 * onto PoolManager's behaviour stack, not its component stack.
 */
#include "game/Foundation/PoolDisablerAudioSource.h"

#include "engine/core/TypeBuilder.h"
#include "game/Foundation/PoolManager.h"

namespace MyUtilites {

void PoolDisablerAudioSource::PutAway(Engine::Component& component) {
    PoolManager::SetBehaviour(component);
}

void PoolDisablerAudioSource::Reflect(Engine::TypeBuilder<PoolDisablerAudioSource>& type) {
    type.Field("_delayUnspawn", &PoolDisablerAudioSource::_delayUnspawn)
        .Field("_selfComponent", &PoolDisablerAudioSource::_selfComponent);
}

} // namespace MyUtilites
