#pragma once
// HumanEnemyTower: the shooter on a tower column; its health is a number of humans. For now it
// keeps the health the spawner gives it (InitTower), reports it through OnChangeHealthsEnemy,
// loses one point per fight hit and dies one hit after reaching 0; it shoots like an archer
// (HumanEnemyShooter). The column and its label come next.
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "game/Track/HumanEnemyShooter.h"

namespace Tavrel {

class HumanEnemyTower : public HumanEnemyShooter {
public:
    /// Sets the health to `countHeight` and reports it.
    void InitTower(int countHeight);
    int HealthTower() const { return _healthTower; }
    /// One point of health; below 0 the tower member dies.
    void KillFight() override;

    static void Reflect(Engine::TypeBuilder<HumanEnemyTower>& type);

private:
    int _healthTower = 1;
};

} // namespace Tavrel
