/*
 * Shoots volleys from a coroutine: InitArcherAttak stores the target crowd and starts DoAttack,
 * which draws a member for each arrow, keeps it in _targetHuman and calls Shoot. ShouldStop is
 * asked only before a volley, so a volley under way is cut short only by an empty crowd. Shoot
 * spawns the arrow, moves it out of the shooter's crowd, counts it and aims it.
 */
#include "game/Track/HumanEnemyShooter.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/core/WaitForSeconds.h"
#include "game/Crowd/Crowd.h"
#include "game/Foundation/ObjectPool.h"
#include "game/Track/Arrow.h"
#include "game/Track/ShooterTally.h"

namespace Tavrel {

// The loop handle is left out, so a copy never holds the original's running loop.
HumanEnemyShooter::HumanEnemyShooter(const HumanEnemyShooter& other)
    : HumanEnemy(other), _prefArrow(other._prefArrow), _delayAttack(other._delayAttack),
      _countAttack(other._countAttack) {}

void HumanEnemyShooter::InitArcherAttak(Crowd* crowdAttak) {
    if (_corDoAttak.IsRunning()) {
        StopRoutine(_corDoAttak);
    }
    // Must precede StartRoutine: the first volley runs inside that call and reads this crowd.
    _crowdAttak = Engine::Ref<Crowd>(crowdAttak);
    _corDoAttak = StartRoutine(DoAttack());
}

Engine::Vector3 HumanEnemyShooter::ArrowOffset() const {
    return Engine::Vector3(0.0f, ARCHER_ARROW_HEIGHT, 0.0f);
}

bool HumanEnemyShooter::ShouldStop() const {
    const Crowd* crowd = _crowdAttak.Get();
    return crowd == nullptr || crowd->CountHuman() == 0 || stateFight || MarkForDestroy();
}

Engine::Routine HumanEnemyShooter::DoAttack() {
    while (!ShouldStop()) {
        for (int i = 0; i < _countAttack; ++i) {
            const Crowd::HumanList& humans = _crowdAttak->Humans();
            if (humans.empty()) {
                break;
            }
            // The upper bound is exclusive: 4 humans give an index from 0 to 3.
            const auto pick = static_cast<size_t>(Engine::Random::Range(0, static_cast<int>(humans.size())));
            _targetHuman = humans[pick];
            Shoot();
        }
        co_await Engine::WaitForSeconds(_delayAttack);
    }
    _corDoAttak = {};
}

void HumanEnemyShooter::Shoot() {
    if (!_prefArrow) {
        if (!_warnedNoArrow) {
            _warnedNoArrow = true;
            Engine::Log::Warning("{} on '{}': _prefArrow is not set or has no Arrow; it shoots nothing",
                                 "HumanEnemyShooter", GetGameObject().GetName());
        }
        return;
    }
    Crowd* own = GetCrowd();
    Engine::Transform* parent = own != nullptr ? own->GetTransform().GetParent() : GetTransform().GetParent();
    Engine::TemplateRef<> arrowTemplate;
    // Spawn is given an untyped template, so the prototype and id are carried over from the typed
    // one.
    arrowTemplate.SetPrototype(_prefArrow.Prototype(), _prefArrow.Id());
    const Engine::Vector3 position = GetTransform().GetPosition() + ArrowOffset();
    Engine::GameObject& object =
        MyUtilites::ObjectPool::Spawn(arrowTemplate, position, Engine::QUATERNION_IDENTITY);
    object.GetTransform().SetParent(parent, true);
    ++_arrowsShot;
    // The tally is searched for from the arrow, so the arrow must already have its parent.
    if (ShooterTally* tally = ShooterTally::Of(object)) {
        tally->ArrowShot();
    }
    if (Arrow* arrow = object.GetComponent<Arrow>()) {
        arrow->Init(_targetHuman.Get());
    }
}

} // namespace Tavrel
