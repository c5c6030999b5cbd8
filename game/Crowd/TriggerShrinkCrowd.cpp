/*
 * Squeezes an entering crowd once, using the trigger's own collider as the record of whether it is
 * spent.
 */
#include "game/Crowd/TriggerShrinkCrowd.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/Crowd/Crowd.h"

namespace Tavrel {

void TriggerShrinkCrowd::OnTriggerEnter(Engine::Collider& other) {
    // Without an assigned collider, the one on this object serves.
    Engine::Collider* own = _coll ? _coll.Get() : GetComponent<Engine::Collider>();
    if (own == nullptr || !own->IsEnabled()) {
        return;
    }
    // Objects without a Crowd of their own leave the trigger armed.
    Crowd* crowd = other.GetGameObject().GetComponent<Crowd>();
    if (crowd == nullptr) {
        return;
    }
    crowd->Shrink(_countPhysicsTick, _forceSrink);
    own->SetEnabled(false); // one use
}

void TriggerShrinkCrowd::Reflect(Engine::TypeBuilder<TriggerShrinkCrowd>& type) {
    type.Field("_countPhysicsTick", &TriggerShrinkCrowd::_countPhysicsTick)
        .Field("_forceSrink", &TriggerShrinkCrowd::_forceSrink)
        .Field("_coll", &TriggerShrinkCrowd::_coll);
}

} // namespace Tavrel
