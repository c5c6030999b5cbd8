/*
 * Lets an enemy member's contact with a player-layer object alert its whole crowd.
 */
#include "game/Crowd/HumanEnemy.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collision.h"
#include "game/Crowd/Crowd.h"
#include "game/Crowd/CrowdLayers.h"
#include "game/Crowd/HumanReflect.h"

namespace Tavrel {

void HumanEnemy::OnCollisionEnter(const Engine::Collision& collision) {
    // Once stateFight is set, further contacts are not reported to the crowd.
    if (collision.GetGameObject().GetLayer() != CrowdLayers::Player() || stateFight) {
        return;
    }
    if (Crowd* crowd = GetCrowd()) {
        crowd->OnFirstContactWithEnemy();
    }
}

void HumanEnemy::Reflect(Engine::TypeBuilder<HumanEnemy>& type) {
    ReflectHuman(type);
}

} // namespace Tavrel
