#include "game/Track/SwatterCorner.h"

#include "engine/core/Mathf.h"
#include "engine/core/Rotation.h"
#include "engine/core/Transform.h"
#include "engine/core/WaitForEndOfFrame.h"

namespace Tavrel {

Engine::Routine SwatterCorner::StartAction() {
    if (!CurveRuns(_curveRotate)) {
        WarnHoldStill("SwatterCorner", "_curveRotate", CurveProblem(_curveRotate));
        co_return;
    }
    if (AnchorAction() == nullptr) {
        WarnHoldStill("SwatterCorner", "_anchorAction", "unset");
        co_return;
    }
    const float period = _curveRotate.EndTime();
    float t = 0.0f;
    for (;;) {
        co_await Engine::WaitForEndOfFrame();
        Engine::Transform* flap = AnchorAction();
        if (flap == nullptr) {
            co_return;
        }
        flap->SetRotation(
            Engine::Rotation::Euler(0.0f, 0.0f, _curveRotate.Evaluate(Engine::Mathf::Repeat(t, period))));
        t = Engine::Mathf::Repeat(t + FrameTime(), period);
    }
}

void SwatterCorner::CheckData(Engine::DataCheck& check) const {
    CheckAnchorAction(check);
    CheckCurve(check, "_curveRotate", _curveRotate);
}

} // namespace Tavrel
