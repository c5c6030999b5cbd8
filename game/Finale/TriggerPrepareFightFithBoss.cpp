/*
 * Sends player members into the boss fight as they enter. OnTriggerEnter remembers each collider
 * in _catch, then has the member attack and gives it the shared fight point as its target. The
 * first entry also moves that point and hands over the camera, both under _didFirstToush. Between
 * OnEnable and OnDisable the component listens for the end of the boss's crowd, which switches its
 * collider off.
 */
#include "game/Finale/TriggerPrepareFightFithBoss.h"

#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "game/Crowd/CrowdLayers.h"
#include "game/Crowd/Human.h"
#include "game/Crowd/PointFight.h"
#include "game/Foundation/EventListener.h"
#include "game/Foundation/EventManager.h"
#include "game/Foundation/GameEventType.h"

namespace Tavrel {

// _catch and _didFirstToush start fresh, so a copy sets up the fight point and the camera for its
// own first member.
TriggerPrepareFightFithBoss::TriggerPrepareFightFithBoss(const TriggerPrepareFightFithBoss& other)
    : Engine::Component(other), _speedToFightFoss(other._speedToFightFoss),
      _sourcePositionPointFight(other._sourcePositionPointFight), _pointFightAt(other._pointFightAt) {}

void TriggerPrepareFightFithBoss::Reflect(Engine::TypeBuilder<TriggerPrepareFightFithBoss>& type) {
    type.Field("_speedToFightFoss", &TriggerPrepareFightFithBoss::_speedToFightFoss)
        .Range(0.0f, 100.0f)
        .Field("_sourcePositionPointFight", &TriggerPrepareFightFithBoss::_sourcePositionPointFight)
        .Field("_pointFightAt", &TriggerPrepareFightFithBoss::_pointFightAt);
}

void TriggerPrepareFightFithBoss::OnEnable() {
    EventManager::StartListening(GameEventType::ALL_HUMAN_IN_CROWD_BOSS_DESTROY,
                                 EventListener::Of<&TriggerPrepareFightFithBoss::OnBossDestroyed>(this));
}

void TriggerPrepareFightFithBoss::OnDisable() {
    // Names the same event, method and object as OnEnable, so that the listener added there is the
    // one removed.
    EventManager::StopListening(GameEventType::ALL_HUMAN_IN_CROWD_BOSS_DESTROY,
                                EventListener::Of<&TriggerPrepareFightFithBoss::OnBossDestroyed>(this));
}

void TriggerPrepareFightFithBoss::OnTriggerEnter(Engine::Collider& other) {
    if (other.GetGameObject().GetLayer() != CrowdLayers::Player()) {
        return;
    }
    const Engine::Ref<Engine::Collider> key(&other);
    if (_catch.contains(key)) {
        return;
    }
    Human* human = other.GetGameObject().GetComponentInParent<Human>(true);
    if (human == nullptr) {
        return;
    }
    _catch.emplace(key, Engine::Ref<Human>(human));
    PointFight* point = PointFight::Instance();
    // The point is moved before the member is given it as a target. The flag stays false until the
    // camera block below, because both blocks depend on it.
    if (!_didFirstToush && point != nullptr) {
        if (const Engine::GameObject* at = _pointFightAt.Get()) {
            point->GetTransform().SetPosition(at->GetTransform().GetPosition());
        }
    }
    human->Attack();
    // Without a PointFight the target is null, but the member still attacks and the camera is
    // still handed over.
    human->SetTargetFightPoint(point != nullptr ? &point->GetTransform() : nullptr, _speedToFightFoss);
    if (!_didFirstToush) {
        // Set whether or not a look object exists, so the handover is tried once only.
        _didFirstToush = true;
        if (Engine::GameObject* look = _sourcePositionPointFight.Get()) {
            EventManager::EmitEvent(GameEventType::INIT_CAMERA_TARGET_LERP, EventArg(&look->GetTransform()));
        }
    }
}

void TriggerPrepareFightFithBoss::OnBossDestroyed(const EventArg& /*data*/) {
    // Nothing in this class enables the collider again.
    if (Engine::Collider* coll = GetGameObject().GetComponent<Engine::Collider>()) {
        coll->SetEnabled(false);
    }
}

} // namespace Tavrel
