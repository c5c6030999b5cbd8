/*
 * Swings two flaps once through a curve and leaves them in its last pose. StartAction records each
 * flap's resting angles, poses both at the end of each frame and sets the finished flag after the
 * final pose; a curve that cannot be played ends it early with that flag still false.
 */
#include "game/Track/SwatterButton.h"

#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/Transform.h"
#include "engine/core/WaitForEndOfFrame.h"

#include <array>
#include <fmt/format.h>

namespace Tavrel {

namespace {

const char* const FLAP_NAMES[2] = {"_anchors/0", "_anchors/1"};

} // namespace

Engine::Routine SwatterButton::StartAction() {
    if (!_curveRotate.IsPlayable()) {
        WarnHoldStill("SwatterButton", "_curveRotate", CurveProblem(_curveRotate));
        co_return;
    }
    // Each flap keeps the x and y angles it started with: only its swing angle is written.
    std::array<Engine::Vector3, 2> start{};
    for (size_t i = 0; i < 2; ++i) {
        const Engine::GameObject* flap = i < _anchors.size() ? _anchors[i].Get() : nullptr;
        if (flap == nullptr) {
            WarnHoldStill("SwatterButton", FLAP_NAMES[i], "unset, the button swings two flaps");
        } else {
            start[i] = flap->GetTransform().GetLocalEulerAngles();
        }
    }
    // The signs are the reverse of Swatter's: an angle of 30 turns the first flap to -30 and the
    // second to 30.
    const auto pose = [&](float a) {
        for (size_t i = 0; i < 2 && i < _anchors.size(); ++i) {
            if (Engine::GameObject* flap = _anchors[i].Get()) {
                flap->GetTransform().SetLocalEulerAngles(
                    Engine::Vector3(start[i].x, start[i].y, i == 0 ? -a : a));
            }
        }
    };
    const float period = _curveRotate.EndTime();
    float t = 0.0f;
    for (;;) {
        co_await Engine::WaitForEndOfFrame();
        // The end is tested before wrapping, because Repeat(period, period) is 0 and would throw
        // the flaps back to their first pose. A long frame that overshoots the period still lands
        // on the last key.
        if (t >= period) {
            pose(_curveRotate.Evaluate(period));
            _finished = true;
            co_return;
        }
        pose(_curveRotate.Evaluate(Engine::Mathf::Repeat(t, period)));
        t += FrameTime();
    }
}

void SwatterButton::CheckData(Engine::DataCheck& check) const {
    CheckFlapPair(check, _anchors, _curveRotate);
}

} // namespace Tavrel
