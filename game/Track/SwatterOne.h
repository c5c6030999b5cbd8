#pragma once
// SwatterOne: one flap swinging for ever in its parent's frame. Once started (ObstacleAction),
// every frame `_anchorAction` takes the local Euler angles (0, 0, a), a = `_curveRotate`(t); then
// t = (t + dt) mod T, T being the time of the curve's last key. Unlike Swatter and SwatterCorner,
// which write world rotations, the flap follows a turned or moving parent. A curve without keys
// or ending at time 0, or no `_anchorAction`, holds it still (one warning).
#include "game/Track/ObstacleAction.h"

namespace Tavrel {

class SwatterOne final : public ObstacleAction {
public:
    void SetCurveRotate(Engine::Curve curve) { _curveRotate = std::move(curve); }

    void CheckData(Engine::DataCheck& check) const override;

    static void Reflect(Engine::TypeBuilder<SwatterOne>& type) {
        ReflectObstacleAction(type);
        type.Field("_curveRotate", &SwatterOne::_curveRotate);
    }

protected:
    Engine::Routine StartAction() override;

private:
    Engine::Curve _curveRotate;
};

} // namespace Tavrel
