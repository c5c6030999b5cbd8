#pragma once
// SelfDestroy: a timer placed on short-lived templates that destroys its own scene object a
// while after the object first runs.
//
// When it first runs (Start), its object is queued for destruction `_delayDestroy` seconds of
// game time later. The queued destruction is the engine's: deactivating the object meanwhile
// does not cancel it. Main thread only.
#include "engine/core/Component.h"
#include "engine/core/TypeInfo.h"

namespace MyUtilites {

class SelfDestroy final : public Engine::Component {
public:
    /// Designer value: seconds of game time from the first run to the destruction; default 0
    /// (the end of the first frame), every template sets its own.
    float DelayDestroy() const { return _delayDestroy; }
    void SetDelayDestroy(float seconds) { _delayDestroy = seconds; }

    /// Queues the destruction of its object.
    void Start() override;

    static void Reflect(Engine::TypeBuilder<SelfDestroy>& type);

private:
    float _delayDestroy = 0.0f;
};

} // namespace MyUtilites
