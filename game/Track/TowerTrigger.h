#pragma once
// TowerTrigger: the trigger before an enemy crowd of towers: the player's crowd running into it starts
// every tower of `_crowd` shooting at it (Crowd::InitTowerAttak). See ShooterTrigger.
#include "engine/core/TypeBuilder.h"
#include "game/Track/ShooterTrigger.h"

namespace Tavrel {

class TowerTrigger final : public ShooterTrigger {
public:
    static void Reflect(Engine::TypeBuilder<TowerTrigger>& type);

protected:
    void StartAttack(Crowd& enemy, Crowd& crowdAttak) override;
    const char* TriggerName() const override { return "TowerTrigger"; }
};

} // namespace Tavrel
