/*
 * Plugs the archers' attack into ShooterTrigger: the enemy crowd gets the call and the attacking
 * crowd is its target.
 */
#include "game/Track/ArcherTrigger.h"

#include "engine/physics/Collider.h"
#include "game/Crowd/Crowd.h"

namespace Tavrel {

void ArcherTrigger::StartAttack(Crowd& enemy, Crowd& crowdAttak) {
    enemy.InitArcherAttak(&crowdAttak);
}

void ArcherTrigger::Reflect(Engine::TypeBuilder<ArcherTrigger>& type) {
    ReflectTrigger(type);
}

} // namespace Tavrel
