#pragma once
// TimedPutAway: the shared half of the pool timers on short-lived templates (PoolDisablerAudioSource,
// PoolDisablerComponent). Every time it is enabled it starts its own timer: after `_delayUnspawn`
// seconds of game time, `_selfComponent` is handed to the subclass's PutAway, which puts it into
// one of PoolManager's stacks (and so deactivates its object). Disabling the component does not
// stop a running timer, so enabling, disabling and enabling again puts away twice, each at its own
// time. Deactivating or destroying its object ends every timer (the engine ends an object's
// routines then); so when `_selfComponent` sits on the same object, the first put-away ends the
// other timers. An unset or destroyed `_selfComponent` is skipped with a warning. Main thread only.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace MyUtilites {

class TimedPutAway : public Engine::Component {
public:
    /// Designer value: seconds of game time from enabling to putting away.
    float DelayUnspawn() const { return _delayUnspawn; }
    void SetDelayUnspawn(float seconds) { _delayUnspawn = seconds; }
    /// Designer value: the component to put away.
    const Engine::Ref<Engine::Component>& SelfComponent() const { return _selfComponent; }
    void SetSelfComponent(Engine::Ref<Engine::Component> component) { _selfComponent = component; }

    /// Starts a timer.
    void OnEnable() final;

protected:
    /// `typeName` names the subclass in warnings; `defaultDelay` is its designer default.
    TimedPutAway(const char* typeName, float defaultDelay)
        : _delayUnspawn(defaultDelay), _typeName(typeName) {}

    /// Puts `component` into the subclass's stack of PoolManager.
    virtual void PutAway(Engine::Component& component) = 0;

    float _delayUnspawn;
    Engine::Ref<Engine::Component> _selfComponent;

private:
    Engine::Routine UnspawnAfterDelay(float seconds);

    const char* _typeName;
};

} // namespace MyUtilites
