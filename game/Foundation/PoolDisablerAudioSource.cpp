#include "game/Foundation/PoolDisablerAudioSource.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeBuilder.h"
#include "engine/core/WaitForSeconds.h"
#include "game/Foundation/PoolManager.h"

namespace MyUtilites {

void PoolDisablerAudioSource::OnEnable() {
    StartRoutine(UnspawnAfterDelay(_delayUnspawn));
}

Engine::Routine PoolDisablerAudioSource::UnspawnAfterDelay(float seconds) {
    co_await Engine::WaitForSeconds(seconds);
    Engine::Component* component = _selfComponent.Get();
    if (component == nullptr) {
        Engine::Log::Warning(
            "PoolDisablerAudioSource on '{}': _selfComponent is not set; nothing to put away", GetName());
        co_return;
    }
    PoolManager::SetBehaviour(*component);
}

void PoolDisablerAudioSource::Reflect(Engine::TypeBuilder<PoolDisablerAudioSource>& type) {
    type.Field("_delayUnspawn", &PoolDisablerAudioSource::_delayUnspawn)
        .Field("_selfComponent", &PoolDisablerAudioSource::_selfComponent);
}

} // namespace MyUtilites
