#include "game/Track/HumanEnemyTower.h"

#include "game/Crowd/Crowd.h"
#include "game/Track/ShooterReflect.h"

namespace Tavrel {

void HumanEnemyTower::InitTower(int countHeight) {
    _healthTower = countHeight;
    OnChangeHealthsEnemy.Invoke(_healthTower);
}

void HumanEnemyTower::KillFight() {
    _healthTower -= 1;
    OnChangeHealthsEnemy.Invoke(_healthTower);
    if (_healthTower < 0) {
        HumanEnemy::KillFight();
    }
}

void HumanEnemyTower::Reflect(Engine::TypeBuilder<HumanEnemyTower>& type) {
    ReflectShooter(type);
}

} // namespace Tavrel
