#pragma once
// SwatterButton: two flaps that swing once, started by a pressure plate (or the sensor). Once
// started (ObstacleAction), every frame while t < T (the time of `_curveRotate`'s last key):
// a = `_curveRotate`(t mod T), `_anchors`[0] takes the local z angle −a and `_anchors`[1] +a, each
// keeping the local x and y angles it had when the action started; t += dt. When t reaches T the
// flaps take their final angles from a = `_curveRotate`(T) and the routine ends. A curve without
// keys or ending at time 0 holds both flaps still; a missing or unset anchor holds that flap
// still (one warning each).
#include "game/Track/ObstacleAction.h"

#include <vector>

namespace Tavrel {

class SwatterButton final : public ObstacleAction {
public:
    /// True once the swing has ended (false while armed or swinging).
    bool Finished() const { return _finished; }
    void SetCurveRotate(Engine::Curve curve) { _curveRotate = std::move(curve); }

    void CheckData(Engine::DataCheck& check) const override;

    static void Reflect(Engine::TypeBuilder<SwatterButton>& type) {
        ReflectObstacleAction(type);
        type.Field("_anchors", &SwatterButton::_anchors).Field("_curveRotate", &SwatterButton::_curveRotate);
    }

protected:
    Engine::Routine StartAction() override;

private:
    std::vector<Engine::Ref<Engine::GameObject>> _anchors;
    Engine::Curve _curveRotate;
    bool _finished = false;
};

} // namespace Tavrel
