/*
 * Supplies the last step of the timer inherited from TimedPutAway: the component it receives goes
 * onto PoolManager's component stack, not its behaviour stack.
 */
#include "game/Foundation/PoolDisablerComponent.h"

#include "engine/core/TypeBuilder.h"
#include "game/Foundation/PoolManager.h"

namespace MyUtilites {

void PoolDisablerComponent::PutAway(Engine::Component& component) {
    PoolManager::SetComponent(component);
}

void PoolDisablerComponent::Reflect(Engine::TypeBuilder<PoolDisablerComponent>& type) {
    type.Field("_delayUnspawn", &PoolDisablerComponent::_delayUnspawn)
        .Field("_selfComponent", &PoolDisablerComponent::_selfComponent);
}

} // namespace MyUtilites
