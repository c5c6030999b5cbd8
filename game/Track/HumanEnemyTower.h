#pragma once
// HumanEnemyTower: the shooter on a tower column; its health is a number of humans. For now it
// keeps the health the spawner gives it (InitTower), reports it through OnChangeHealthsEnemy,
// loses one point per fight hit and dies one hit after reaching 0; it remembers the crowd it is
// told to shoot at. The column, its label and the arrows come with the towers.
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "game/Crowd/HumanEnemy.h"

namespace Tavrel {

class HumanEnemyTower : public HumanEnemy {
public:
    /// Sets the health to `countHeight` and reports it.
    void InitTower(int countHeight);
    int HealthTower() const { return _healthTower; }
    /// The crowd this tower shoots at, or nullptr.
    Crowd* CrowdAttak() const;

    void InitArcherAttak(Crowd* crowdAttak) override;
    /// One point of health; below 0 the tower member dies.
    void KillFight() override;

    static void Reflect(Engine::TypeBuilder<HumanEnemyTower>& type);

private:
    int _healthTower = 1;
    Engine::Ref<Crowd> _crowdAttak;
};

} // namespace Tavrel
