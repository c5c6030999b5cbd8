#include "game/Track/SwatterOne.h"

#include "engine/core/Mathf.h"
#include "engine/core/Transform.h"
#include "engine/core/WaitForEndOfFrame.h"

namespace Tavrel {

Engine::Routine SwatterOne::StartAction() {
    if (!CurveRuns(_curveRotate)) {
        WarnHoldStill("SwatterOne", "_curveRotate", CurveProblem(_curveRotate));
        co_return;
    }
    if (AnchorAction() == nullptr) {
        WarnHoldStill("SwatterOne", "_anchorAction", "unset");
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
        flap->SetLocalEulerAngles(Engine::Vector3(0.0f, 0.0f, _curveRotate.Evaluate(t)));
        t = Engine::Mathf::Repeat(t + FrameTime(), period);
    }
}

void SwatterOne::CheckData(Engine::DataCheck& check) const {
    CheckAnchorAction(check);
    CheckCurve(check, "_curveRotate", _curveRotate);
}

} // namespace Tavrel
