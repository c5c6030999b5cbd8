/*
 * Turns a player member's entry into a plate's volume into the one-time start of a hazard. Awake
 * settles which collider is the volume; OnTriggerEnter disables it, swaps the two looks and calls
 * EmitAction on the linked ObstacleAction. The enabled flag of that collider is the state that
 * keeps the plate from firing again. CheckData tests the same links and reports the ones that
 * would leave a press without effect.
 */
#include "game/Track/TriggerObstacleAction.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/Crowd/CrowdLayers.h"
#include "game/Track/ObstacleAction.h"

namespace Tavrel {

void TriggerObstacleAction::Reflect(Engine::TypeBuilder<TriggerObstacleAction>& type) {
    type.Field("_coll", &TriggerObstacleAction::_coll)
        .Field("_senderTrigger", &TriggerObstacleAction::_senderTrigger)
        .Field("_state1", &TriggerObstacleAction::_state1)
        .Field("_state2", &TriggerObstacleAction::_state2);
}

// A null `coll` passed before Awake makes Awake take the collider on this object; passed
// afterwards it leaves the plate without a volume, and OnTriggerEnter then returns early.
void TriggerObstacleAction::Wire(Engine::Collider* coll, ObstacleAction* senderTrigger,
                                 Engine::GameObject* state1, Engine::GameObject* state2) {
    _coll = Engine::Ref<Engine::Collider>(coll);
    _senderTrigger = Engine::Ref<ObstacleAction>(senderTrigger);
    _state1 = Engine::Ref<Engine::GameObject>(state1);
    _state2 = Engine::Ref<Engine::GameObject>(state2);
}

void TriggerObstacleAction::Awake() {
    if (_coll.Get() == nullptr) {
        _coll = Engine::Ref<Engine::Collider>(GetComponent<Engine::Collider>());
    }
}

void TriggerObstacleAction::OnTriggerEnter(Engine::Collider& other) {
    // Trigger events reach the plate whatever its state: the volume's own flag makes it fire once.
    Engine::Collider* coll = _coll.Get();
    if (coll == nullptr || !coll->IsEnabled() || other.GetGameObject().GetLayer() != CrowdLayers::Player()) {
        return;
    }
    // Disabled before anything else runs, so when several members enter together the second finds
    // the volume off and returns, and nothing called below can press the plate again.
    coll->SetEnabled(false);
    _pressed = true;
    // Either look may be unset; each is switched on its own.
    if (Engine::GameObject* state1 = _state1.Get()) {
        state1->SetActive(false);
    }
    if (Engine::GameObject* state2 = _state2.Get()) {
        state2->SetActive(true);
    }
    if (ObstacleAction* sender = _senderTrigger.Get()) {
        sender->EmitAction();
    } else {
        Engine::Log::Warning(
            "TriggerObstacleAction on '{}': pressed, but it starts no hazard (_senderTrigger is unset)",
            GetGameObject().GetName());
    }
}

} // namespace Tavrel

namespace Tavrel {

void TriggerObstacleAction::CheckData(Engine::DataCheck& check) const {
    // Repeats the fallback of Awake without storing it, so a plate that relies on its own collider
    // is not reported as having none.
    const Engine::Collider* coll = _coll.Get() != nullptr ? _coll.Get() : GetComponent<Engine::Collider>();
    if (coll == nullptr) {
        check.Warning("_coll", "the plate's trigger volume", "none (the plate is never pressed)");
    } else if (!coll->IsTrigger()) {
        check.Warning("_coll", "a trigger volume", "a solid collider (the plate is never pressed)");
    }
    const ObstacleAction* sender = _senderTrigger.Get();
    if (sender == nullptr) {
        check.Warning("_senderTrigger", "the hazard the plate starts",
                      "none (the plate only changes its look)");
        return;
    }
    const Engine::Collider* sensor = sender->SensorFirstTouch();
    if (sensor != nullptr && sensor->IsEnabled()) {
        check.Warning("_senderTrigger", "a hazard started by this plate alone",
                      "'" + sender->GetGameObject().GetName() +
                          "', whose _sensorFirstTouch is enabled too (the crowd starts it twice and its "
                          "action runs twice)");
    }
}

} // namespace Tavrel
