/*
 * Turns the first player-layer contact into one event, with the collider's enabled flag as the
 * memory of having fired.
 */
#include "game/Flow/TriggerSelectNextDataGate.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/Crowd/CrowdLayers.h"
#include "game/Foundation/EventManager.h"
#include "game/Foundation/GameEventType.h"

namespace Tavrel {

void TriggerSelectNextDataGate::Awake() {
    // A collider assigned in data takes precedence over the object's own.
    if (_coll.Get() == nullptr) {
        _coll = Engine::Ref<Engine::Collider>(GetComponent<Engine::Collider>());
    }
}

void TriggerSelectNextDataGate::OnTriggerEnter(Engine::Collider& other) {
    Engine::Collider* coll = _coll.Get();
    if (coll == nullptr || !coll->IsEnabled() || other.GetGameObject().GetLayer() != CrowdLayers::Player()) {
        return;
    }
    // Disabled before emitting, so the volume is already shut while listeners run.
    coll->SetEnabled(false);
    EventManager::EmitEvent(GameEventType::SELECT_NEXT_DATAGATE);
}

} // namespace Tavrel
