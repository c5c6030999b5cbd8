/*
 * Waits out a delay in a coroutine begun by OnEnable, then hands the object's own AudioSource to
 * PoolManager.
 */
#include "game/Foundation/ObjectPoolUnspawn.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeBuilder.h"
#include "engine/core/WaitForSeconds.h"
#include "game/Foundation/PoolManager.h"

namespace MyUtilites {

void ObjectPoolUnspawn::OnEnable() {
    // The delay is passed by value, so a later SetDelayUnspawn affects only timers started after
    // it.
    StartRoutine(UnspawnAfterDelay(_delayUnspawn));
}

Engine::Routine ObjectPoolUnspawn::UnspawnAfterDelay(float seconds) {
    co_await Engine::WaitForSeconds(seconds);
    // Looked up after the wait, so the component present at that moment counts, not the one at
    // enabling.
    Engine::AudioSource* source = GetComponent<Engine::AudioSource>();
    if (source == nullptr) {
        Engine::Log::Warning("ObjectPoolUnspawn on '{}': the object has no AudioSource; nothing to put away",
                             GetName());
        co_return;
    }
    PoolManager::SetBehaviour(*source);
}

void ObjectPoolUnspawn::Reflect(Engine::TypeBuilder<ObjectPoolUnspawn>& type) {
    type.Field("_delayUnspawn", &ObjectPoolUnspawn::_delayUnspawn);
}

} // namespace MyUtilites
