/*
 * Starts one animation state at a phase offset, then leaves the motion to the animator. Start and
 * CheckData share the test in Lack, so the runtime warning and the data check agree on what counts
 * as a missing part.
 */
#include "game/Track/Hammer.h"

#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace Tavrel {

// Each check guards the dereference after it, so the order matters. The results are string
// literals, so callers may keep the pointer.
const char* Hammer::Lack() const {
    const Engine::Animator* anim = _anim.Get();
    if (anim == nullptr) {
        return "no animator";
    }
    const std::shared_ptr<const Engine::AnimatorController>& controller = anim->GetController();
    if (!controller || controller->layers.empty()) {
        return "an animator without a controller";
    }
    if (controller->layers.front().FindState(HAMMER_PLAY) < 0) {
        return "a controller without the state Hammer_Play on its first layer";
    }
    return "";
}

void Hammer::Start() {
    if (const char* lack = Lack(); *lack != '\0') {
        Engine::Log::Warning("Hammer '{}': _anim has {}; the hammer holds still", GetGameObject().GetName(),
                             lack);
        return;
    }
    _anim.Get()->Play(HAMMER_PLAY, 0, _delayStart);
}

void Hammer::CheckData(Engine::DataCheck& check) const {
    if (const char* lack = Lack(); *lack != '\0') {
        check.Warning("_anim", "an Animator whose controller has the state Hammer_Play on layer 0", lack);
    }
}

} // namespace Tavrel
