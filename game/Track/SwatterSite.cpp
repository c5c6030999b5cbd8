/*
 * Starts the hazard by enabling an Animator and leaves the motion to it; CheckData reports setups
 * in which that switch has nothing to act on or changes nothing.
 */
#include "game/Track/SwatterSite.h"

#include "engine/core/NextFrame.h"

namespace Tavrel {

Engine::Routine SwatterSite::StartAction() {
    if (Engine::Animator* anim = _anim.Get()) {
        anim->SetEnabled(true);
    }
    co_await Engine::NextFrame();
}

void SwatterSite::CheckData(Engine::DataCheck& check) const {
    const Engine::Animator* anim = _anim.Get();
    if (anim == nullptr) {
        check.Warning("_anim", "the Animator that swings the flap", "none (the swatter does nothing)");
        // Ends here because the checks below dereference `anim`.
        return;
    }
    if (anim->GetController() == nullptr) {
        check.Warning("_anim", "an Animator with a controller", "none (the flap holds still)");
    }
    if (anim->IsEnabled()) {
        check.Warning("_anim", "an Animator disabled until the action starts",
                      "an enabled one (the flap swings before anyone comes)");
    }
}

} // namespace Tavrel
