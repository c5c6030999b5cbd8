#pragma once
// PoolDisablerComponent: a timer on short-lived templates that puts a finished effect (or another component)
// back into PoolManager's component stack a while after it is enabled, which deactivates that
// component's object.
//
// Every time it is enabled it starts its own timer: after `_delayUnspawn` seconds of game time,
// `_selfComponent` goes to PoolManager::SetComponent. Disabling the component does not stop a
// running timer, so enabling, disabling and enabling again puts away twice, each at its own time.
// Deactivating or destroying its object ends every timer (the engine ends an object's routines
// then); so when `_selfComponent` sits on the same object, the first put-away ends the other
// timers. An unset or destroyed `_selfComponent` is skipped with a warning. Main thread only.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/TypeInfo.h"

namespace MyUtilites {

class PoolDisablerComponent final : public Engine::Component {
public:
    /// Designer value: seconds of game time from enabling to putting away; default 5.
    float DelayUnspawn() const { return _delayUnspawn; }
    void SetDelayUnspawn(float seconds) { _delayUnspawn = seconds; }
    /// Designer value: a component (a particle system) to put away.
    const Engine::Ref<Engine::Component>& SelfComponent() const { return _selfComponent; }
    void SetSelfComponent(Engine::Ref<Engine::Component> component) { _selfComponent = component; }

    /// Starts a timer.
    void OnEnable() override;

    static void Reflect(Engine::TypeBuilder<PoolDisablerComponent>& type);

private:
    Engine::Routine UnspawnAfterDelay(float seconds);

    float _delayUnspawn = 5.0f;
    Engine::Ref<Engine::Component> _selfComponent;
};

} // namespace MyUtilites
