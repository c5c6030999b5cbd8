/*
 * Sends the boss its ready trigger when a player collider enters, with the animator reference
 * doubling as the once-only latch.
 */
#include "game/Finale/BossPreFight.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/Crowd/CrowdLayers.h"
#include "game/Crowd/TypeStateAnimatior.h"

namespace Tavrel {

void BossPreFight::Reflect(Engine::TypeBuilder<BossPreFight>& type) {
    type.Field("_coll", &BossPreFight::_coll).Field("_anim", &BossPreFight::_anim);
}

void BossPreFight::OnTriggerEnter(Engine::Collider& other) {
    if (other.GetGameObject().GetLayer() != CrowdLayers::Player()) {
        return;
    }
    if (Engine::Animator* anim = _anim.Get()) {
        anim->SetTrigger(TypeStateAnimatior::READY);
        // Dropping the reference makes the entries of later members do nothing.
        _anim = nullptr;
    }
}

} // namespace Tavrel
