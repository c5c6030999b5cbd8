/*
 * Turns the first player-layer contact with the tile's trigger into a single win event. Awake
 * settles which collider is the trigger, OnTriggerEnter reads it and sets the latch that DidFinish
 * reports, and CheckData repeats Awake's fallback so that its verdict concerns the collider used
 * in play.
 */
#include "game/Finale/Finish.h"

#include "engine/core/GameObject.h"
#include "game/Crowd/CrowdLayers.h"
#include "game/Foundation/EventManager.h"
#include "game/Foundation/GameEventType.h"

namespace Tavrel {

void Finish::Awake() {
    if (_coll.Get() == nullptr) {
        _coll = Engine::Ref<Engine::Collider>(GetComponent<Engine::Collider>());
    }
}

bool Finish::DidFinish() const {
    return _didFinish;
}

void Finish::OnTriggerEnter(Engine::Collider& other) {
    Engine::Collider* coll = _coll.Get();
    // The pair's events of this step still arrive after the volume is disabled: the latch holds.
    if (_didFinish || coll == nullptr || !coll->IsEnabled() ||
        other.GetGameObject().GetLayer() != CrowdLayers::Player()) {
        return;
    }
    // The latch is set before the event goes out, so a listener that asks DidFinish while handling
    // it already gets true.
    _didFinish = true;
    coll->SetEnabled(false);
    EventManager::EmitEvent(GameEventType::WIN);
}

void Finish::CheckData(Engine::DataCheck& check) const {
    const Engine::Collider* coll = _coll.Get();
    if (coll == nullptr) {
        coll = GetComponent<Engine::Collider>();
    }
    if (coll == nullptr) {
        check.Warning("_coll", "the finish's trigger collider", "none (the stair's top never wins)");
    } else if (!coll->IsTrigger()) {
        check.Warning("_coll", "a trigger collider", "a solid one");
    }
}

} // namespace Tavrel
