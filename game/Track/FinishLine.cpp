#include "game/Track/FinishLine.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/Crowd/CrowdLayers.h"
#include "game/Foundation/EventManager.h"
#include "game/Foundation/GameEventType.h"

namespace Tavrel {

void FinishLine::Awake() {
    if (_coll.Get() == nullptr) {
        _coll = Engine::Ref<Engine::Collider>(GetComponent<Engine::Collider>());
    }
}

void FinishLine::OnTriggerEnter(Engine::Collider& other) {
    // Trigger events reach disabled components too: the latch is what makes the line fire once.
    if (_didFinish || !IsEnabled() || other.GetGameObject().GetLayer() != CrowdLayers::Player()) {
        return;
    }
    _didFinish = true;
    SetEnabled(false);
    if (Engine::Collider* coll = _coll.Get()) {
        coll->SetEnabled(false);
    }
    EventManager::EmitEvent(GameEventType::WIN);
}

} // namespace Tavrel
