#pragma once
// TriggerShrinkCrowd: a one-use trigger volume that squeezes a crowd together: when an object
// carrying a Crowd enters while its collider is enabled, Shrink(_countPhysicsTick, _forceSrink)
// on that crowd, then its collider goes off. Main thread only.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"

namespace Engine {
class Collider;
}

namespace Tavrel {

class TriggerShrinkCrowd final : public Engine::Component {
public:
    void OnTriggerEnter(Engine::Collider& other) override;

    static void Reflect(Engine::TypeBuilder<TriggerShrinkCrowd>& type);

private:
    int _countPhysicsTick = 10;
    float _forceSrink = 10.0f;
    Engine::Ref<Engine::Collider> _coll;
};

} // namespace Tavrel
