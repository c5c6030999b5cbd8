/*
 * Counts fight hits against a health number and passes the hit on to the base enemy only when that
 * number runs out.
 */
#include "game/Track/HumanEnemyTower.h"

#include "game/Crowd/Crowd.h"
#include "game/Crowd/HumanReflect.h"

namespace Tavrel {

void HumanEnemyTower::InitTower(int countHeight) {
    _healthTower = countHeight;
    OnChangeHealthsEnemy.Invoke(_healthTower);
}

Crowd* HumanEnemyTower::CrowdAttak() const {
    return _crowdAttak.Get();
}

void HumanEnemyTower::InitArcherAttak(Crowd* crowdAttak) {
    _crowdAttak = Engine::Ref<Crowd>(crowdAttak);
}

void HumanEnemyTower::KillFight() {
    _healthTower -= 1;
    OnChangeHealthsEnemy.Invoke(_healthTower);
    // With health 2, hits leave 1, 0 and −1, so the third kills; listeners receive the −1 first.
    if (_healthTower < 0) {
        HumanEnemy::KillFight();
    }
}

void HumanEnemyTower::Reflect(Engine::TypeBuilder<HumanEnemyTower>& type) {
    ReflectHuman(type);
}

} // namespace Tavrel
