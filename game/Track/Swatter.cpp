/*
 * Swings two flaps as mirror images by one looping curve. StartAction refuses a curve that cannot
 * be played, warns about missing flaps and then poses the flaps at the end of each frame, with no
 * exit from the loop.
 */
#include "game/Track/Swatter.h"

#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/Rotation.h"
#include "engine/core/Transform.h"
#include "engine/core/WaitForEndOfFrame.h"

#include <fmt/format.h>

namespace Tavrel {

namespace {

const char* const FLAP_NAMES[2] = {"_anchors/0", "_anchors/1"};

} // namespace

void Swatter::SetAnchors(std::vector<Engine::GameObject*> anchors) {
    _anchors.clear();
    for (Engine::GameObject* anchor : anchors) {
        _anchors.emplace_back(anchor);
    }
}

Engine::Routine Swatter::StartAction() {
    if (!_curveRotate.IsPlayable()) {
        WarnHoldStill("Swatter", "_curveRotate", CurveProblem(_curveRotate));
        co_return;
    }
    // A missing flap costs a warning but does not end the routine: the other one still swings
    // alone.
    for (size_t i = 0; i < 2; ++i) {
        if (i >= _anchors.size() || _anchors[i].Get() == nullptr) {
            WarnHoldStill("Swatter", FLAP_NAMES[i], "unset, a swatter swings two flaps");
        }
    }
    const float period = _curveRotate.EndTime();
    float t = 0.0f;
    for (;;) {
        co_await Engine::WaitForEndOfFrame();
        const float a = _curveRotate.Evaluate(Engine::Mathf::Repeat(t, period));
        for (size_t i = 0; i < 2 && i < _anchors.size(); ++i) {
            if (Engine::GameObject* flap = _anchors[i].Get()) {
                // An angle of 30 turns the first flap to 30 and the second to -30.
                flap->GetTransform().SetRotation(Engine::Rotation::Euler(0.0f, 0.0f, i == 0 ? a : -a));
            }
        }
        // With a period of 2, t = 1.98 and a frame of 0.05 give 0.03, so the overshoot carries
        // into the next swing.
        t = Engine::Mathf::Repeat(t + FrameTime(), period);
    }
}

void Swatter::CheckData(Engine::DataCheck& check) const {
    CheckFlapPair(check, _anchors, _curveRotate);
}

} // namespace Tavrel
