/*
 * Passes the crowd that ran in to the enemy crowd's InitTowerAttak; the rest of the trigger is
 * inherited from ShooterTrigger.
 */
#include "game/Track/TowerTrigger.h"

#include "engine/physics/Collider.h"
#include "game/Crowd/Crowd.h"

namespace Tavrel {

void TowerTrigger::StartAttack(Crowd& enemy, Crowd& crowdAttak) {
    enemy.InitTowerAttak(&crowdAttak);
}

void TowerTrigger::Reflect(Engine::TypeBuilder<TowerTrigger>& type) {
    ReflectTrigger(type);
}

} // namespace Tavrel
