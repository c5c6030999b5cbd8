/*
 * Waits in an engine routine, then passes the referenced component to the virtual PutAway.
 */
#include "game/Foundation/TimedPutAway.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/WaitForSeconds.h"

namespace MyUtilites {

void TimedPutAway::OnEnable() {
    StartRoutine(UnspawnAfterDelay(_delayUnspawn));
}

Engine::Routine TimedPutAway::UnspawnAfterDelay(float seconds) {
    co_await Engine::WaitForSeconds(seconds);
    // Resolved only after the wait, because the component may have been destroyed while the timer
    // ran.
    Engine::Component* component = _selfComponent.Get();
    if (component == nullptr) {
        Engine::Log::Warning("{} on '{}': _selfComponent is not set; nothing to put away", _typeName,
                             GetName());
        co_return;
    }
    PutAway(*component);
}

} // namespace MyUtilites
