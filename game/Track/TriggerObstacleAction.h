#pragma once
// TriggerObstacleAction: a pressure plate that starts a hazard. When a collider on layer "PLAYER"
// enters the plate's trigger volume (`_coll`) while that volume is enabled, the plate switches the
// volume off, hides its raised look (`_state1`), shows its pressed look (`_state2`) and calls
// EmitAction on its hazard (`_senderTrigger`). It fires once; a plate without a hazard only
// changes its look. `--validate-data` reports a plate without a hazard or without a trigger
// volume, and a hazard whose own sensor is still enabled: the crowd then starts it twice (sensor
// and plate each start its routine, which runs twice side by side; the game keeps that).
// Main thread, inside the physics step.
#include "engine/assets/IDataCheck.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "engine/physics/Collider.h"

namespace Engine {
class GameObject;
}

namespace Tavrel {

class ObstacleAction;

class TriggerObstacleAction final : public Engine::Component, public Engine::IDataCheck {
public:
    /// True once the plate was pressed.
    bool IsPressed() const { return _pressed; }
    ObstacleAction* SenderTrigger() const { return _senderTrigger.Get(); }
    Engine::Collider* Coll() const { return _coll.Get(); }
    /// Tests and code-built plates.
    void Wire(Engine::Collider* coll, ObstacleAction* senderTrigger, Engine::GameObject* state1,
              Engine::GameObject* state2);

    /// `_coll` defaults to the collider on the plate's own object.
    void Awake() override;
    void OnTriggerEnter(Engine::Collider& other) override;
    void CheckData(Engine::DataCheck& check) const override;

    static void Reflect(Engine::TypeBuilder<TriggerObstacleAction>& type);

private:
    Engine::Ref<Engine::Collider> _coll;
    Engine::Ref<ObstacleAction> _senderTrigger;
    Engine::Ref<Engine::GameObject> _state1;
    Engine::Ref<Engine::GameObject> _state2;
    bool _pressed = false;
};

} // namespace Tavrel
