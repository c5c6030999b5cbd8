#pragma once
// TriggerPrepareFightFithBoss: a trigger volume at the arena's edge. Every player member that
// enters it (once each) attacks and runs at the fight point with `_speedToFightFoss` times its
// move force; the first one hands the camera the fight's look point (`_sourcePositionPointFight`)
// in lerp mode and puts the fight point on `_pointFightAt` (the boss's crowd anchor, when set): the
// fight point still stands where the last fight of the run was, and members sent there would turn
// back down the track. Once the boss's crowd is gone the volume switches off. Main thread only.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "game/Foundation/EventArg.h"

#include <unordered_map>

namespace Engine {
class Collider;
}

namespace Tavrel {

class Human;

class TriggerPrepareFightFithBoss final : public Engine::Component {
public:
    TriggerPrepareFightFithBoss() = default;
    TriggerPrepareFightFithBoss(const TriggerPrepareFightFithBoss& other);

    void OnEnable() override;
    void OnDisable() override;
    void OnTriggerEnter(Engine::Collider& other) override;

    static void Reflect(Engine::TypeBuilder<TriggerPrepareFightFithBoss>& type);

private:
    void OnBossDestroyed(const EventArg& data);

    float _speedToFightFoss = 3.0f;
    Engine::Ref<Engine::GameObject> _sourcePositionPointFight;
    Engine::Ref<Engine::GameObject> _pointFightAt;
    std::unordered_map<Engine::Ref<Engine::Collider>, Engine::Ref<Human>> _catch;
    bool _didFirstToush = false;
};

} // namespace Tavrel
