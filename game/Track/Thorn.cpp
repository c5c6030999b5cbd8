/*
 * Moves the anchor once to a fixed target, one step per frame, and then ends.
 */
#include "game/Track/Thorn.h"

#include "engine/core/Transform.h"
#include "engine/core/WaitForEndOfFrame.h"

namespace Tavrel {

Engine::Routine Thorn::StartAction() {
    Engine::Transform* spikes = AnchorAction();
    if (spikes == nullptr) {
        WarnHoldStill("Thorn", "_anchorAction", "unset");
        co_return;
    }
    // Taken once, before the loop: recomputed each frame, the target would move ahead of the
    // spikes and never be reached.
    const Engine::Vector3 target = spikes->GetPosition() + _targetPosition;
    for (;;) {
        co_await Engine::WaitForEndOfFrame();
        // Fetched again after each wait, since the object may be gone when the routine resumes.
        spikes = AnchorAction();
        if (spikes == nullptr) {
            co_return;
        }
        if (StepToward(*spikes, target, _speed * FrameTime())) {
            _risen = true;
            co_return;
        }
    }
}

void Thorn::CheckData(Engine::DataCheck& check) const {
    CheckAnchorAction(check);
    if (_speed <= 0.0f) {
        check.Warning("_speed", "above 0", "0 (the spikes never rise)");
    }
}

} // namespace Tavrel
