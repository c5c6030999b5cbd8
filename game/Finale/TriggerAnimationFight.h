#pragma once
// TriggerAnimationFight: a trigger volume round the boss; every player member whose own collider
// enters it (once each) plays its attack. Main thread only.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"

#include <unordered_map>

namespace Engine {
class Collider;
}

namespace Tavrel {

class Human;

class TriggerAnimationFight final : public Engine::Component {
public:
    TriggerAnimationFight() = default;
    TriggerAnimationFight(const TriggerAnimationFight& other) : Engine::Component(other) {}

    void OnTriggerEnter(Engine::Collider& other) override;

    static void Reflect(Engine::TypeBuilder<TriggerAnimationFight>& /*type*/) {}

private:
    std::unordered_map<Engine::Ref<Engine::Collider>, Engine::Ref<Human>> _catch;
};

} // namespace Tavrel
