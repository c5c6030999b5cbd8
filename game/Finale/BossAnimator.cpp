/*
 * Turns state requests into animator triggers and remembers the last one, which is how Attack
 * tells a repeat from a new swing.
 */
#include "game/Finale/BossAnimator.h"

#include "engine/anim/Animator.h"

namespace Tavrel {

void BossAnimator::Reflect(Engine::TypeBuilder<BossAnimator>& type) {
    type.Field("_anim", &BossAnimator::_anim);
}

void BossAnimator::Attack() {
    if (_currentStateAnimation != TypeStateAnimatior::FIGHT) {
        Fire(TypeStateAnimatior::FIGHT);
    }
}

void BossAnimator::Fire(std::string_view state) {
    // Recorded before the animator lookup, so the state stays current even without one.
    _currentStateAnimation = std::string(state);
    if (Engine::Animator* anim = _anim.Get()) {
        anim->SetTrigger(state);
    }
}

} // namespace Tavrel
