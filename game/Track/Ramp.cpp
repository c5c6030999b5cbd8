/*
 * Makes a member jump when it leaves the trigger, handing it a shared read-only copy of the height
 * curve, and reports a curve or a missing trigger that would prevent the jump.
 */
#include "game/Track/Ramp.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "game/Crowd/Human.h"

#include <algorithm>
#include <vector>

namespace Tavrel {

void Ramp::OnTriggerExit(Engine::Collider& other) {
    Human* human = other.GetComponentInParent<Human>();
    // A member whose collider went off on the ramp (killed, fallen) leaves it too: it stays down.
    if (human == nullptr || human->MarkForDestroy()) {
        return;
    }
    if (!_jumpY.IsPlayable()) {
        // Latched per ramp, so a crowd streaming off it logs one line instead of one for each
        // exit.
        if (!_warned) {
            _warned = true;
            Engine::Log::Warning(
                "Ramp '{}': _jumpY has no keys after time 0; members leave it without jumping",
                GetGameObject().GetName());
        }
        return;
    }
    // Copied once, then shared by pointer; SetJumpY drops this copy, so the next jump builds one
    // from the new curve.
    if (_sharedJumpY == nullptr) {
        _sharedJumpY = std::make_shared<const Engine::Curve>(_jumpY);
    }
    human->Jump(_sharedJumpY);
}

void Ramp::CheckData(Engine::DataCheck& check) const {
    if (_jumpY.Keys().empty()) {
        check.Warning("_jumpY", "a jump height curve with keys", "no keys");
    } else if (!_jumpY.IsPlayable()) {
        check.Warning("_jumpY", "a curve whose last key is after time 0", "a jump of no length");
    }
    std::vector<Engine::Collider*> colliders;
    GetGameObject().GetComponents<Engine::Collider>(colliders);
    // none_of is true for an empty list, so an object without colliders is reported as well.
    if (std::none_of(colliders.begin(), colliders.end(),
                     [](const Engine::Collider* collider) { return collider->IsTrigger(); })) {
        check.Warning("trigger", "a trigger collider on the ramp's object (members jump as they leave it)",
                      "none");
    }
}

} // namespace Tavrel
