#pragma once
// ObjectPoolUnspawn: a timer on sound templates that puts the object's sound source back into
// PoolManager's behaviour stack a while after it is enabled, which deactivates the object (and so
// stops the sound).
//
// Every time it is enabled it starts its own timer: after `_delayUnspawn` seconds of game time,
// the AudioSource of its own object goes to PoolManager::SetBehaviour. Disabling the component
// does not stop a running timer; deactivating or destroying its object ends every timer (so the
// first put-away ends the others). An object without an AudioSource is skipped with a warning.
// Main thread only.
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/core/TypeInfo.h"

namespace MyUtilites {

class ObjectPoolUnspawn final : public Engine::Component {
public:
    /// Designer value: seconds of game time from enabling to putting away; default 3.
    float DelayUnspawn() const { return _delayUnspawn; }
    void SetDelayUnspawn(float seconds) { _delayUnspawn = seconds; }

    /// Starts a timer.
    void OnEnable() override;

    static void Reflect(Engine::TypeBuilder<ObjectPoolUnspawn>& type);

private:
    Engine::Routine UnspawnAfterDelay(float seconds);

    float _delayUnspawn = 3.0f;
};

} // namespace MyUtilites
