#include "game/Foundation/PoolDisablerComponent.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeBuilder.h"
#include "engine/core/WaitForSeconds.h"
#include "game/Foundation/PoolManager.h"

namespace MyUtilites {

void PoolDisablerComponent::OnEnable() {
    StartRoutine(UnspawnAfterDelay(_delayUnspawn));
}

Engine::Routine PoolDisablerComponent::UnspawnAfterDelay(float seconds) {
    co_await Engine::WaitForSeconds(seconds);
    Engine::Component* component = _selfComponent.Get();
    if (component == nullptr) {
        Engine::Log::Warning("PoolDisablerComponent on '{}': _selfComponent is not set; nothing to put away",
                             GetName());
        co_return;
    }
    PoolManager::SetComponent(*component);
}

void PoolDisablerComponent::Reflect(Engine::TypeBuilder<PoolDisablerComponent>& type) {
    type.Field("_delayUnspawn", &PoolDisablerComponent::_delayUnspawn)
        .Field("_selfComponent", &PoolDisablerComponent::_selfComponent);
}

} // namespace MyUtilites
