#pragma once
// SwatterCorner: one flap swinging for ever from a corner of the road. Once started
// (ObstacleAction), every frame `_anchorAction` takes the world rotation with Euler angles
// (0, 0, a), a = `_curveRotate`(t mod T) with T the time of the curve's last key; then t += dt.
// A curve without keys or ending at time 0, or no `_anchorAction`, holds it still (one warning).
#include "game/Track/ObstacleAction.h"

namespace Tavrel {

class SwatterCorner final : public ObstacleAction {
public:
    void SetCurveRotate(Engine::Curve curve) { _curveRotate = std::move(curve); }

    void CheckData(Engine::DataCheck& check) const override;

    static void Reflect(Engine::TypeBuilder<SwatterCorner>& type) {
        ReflectObstacleAction(type);
        type.Field("_curveRotate", &SwatterCorner::_curveRotate);
    }

protected:
    Engine::Routine StartAction() override;

private:
    Engine::Curve _curveRotate;
};

} // namespace Tavrel
