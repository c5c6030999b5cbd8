#pragma once
// PoolDisablerComponent: a timer on short-lived templates that puts a finished effect (or another component)
// back into PoolManager's component stack a while after it is enabled (default 5 s of game
// time), which deactivates that component's object. The timer rules are TimedPutAway's;
// `_selfComponent` (a component (a particle system)) goes to PoolManager::SetComponent.
#include "engine/core/TypeInfo.h"
#include "game/Foundation/TimedPutAway.h"

namespace MyUtilites {

class PoolDisablerComponent final : public TimedPutAway {
public:
    PoolDisablerComponent() : TimedPutAway("PoolDisablerComponent", 5.0f) {}

    static void Reflect(Engine::TypeBuilder<PoolDisablerComponent>& type);

protected:
    void PutAway(Engine::Component& component) override;
};

} // namespace MyUtilites
