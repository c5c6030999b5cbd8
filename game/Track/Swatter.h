#pragma once
// Swatter: two mirrored flaps that swing for ever. Once started (ObstacleAction), every frame
// a = `_curveRotate`(t mod T), T being the time of the curve's last key; `_anchors`[0] takes the
// world rotation with Euler angles (0, 0, a) and `_anchors`[1] (0, 0, −a); then t += dt (kept
// within one period, so a long run loses no precision). A curve without keys or whose last key
// is at time 0 holds both flaps still; a missing or unset anchor holds that flap still (one
// warning each).
#include "game/Track/ObstacleAction.h"

#include <vector>

namespace Tavrel {

class Swatter : public ObstacleAction {
public:
    const Engine::Curve& CurveRotate() const { return _curveRotate; }
    /// Tests and code-built swatters.
    void SetCurveRotate(Engine::Curve curve) { _curveRotate = std::move(curve); }
    void SetAnchors(std::vector<Engine::GameObject*> anchors);

    void CheckData(Engine::DataCheck& check) const override;

    static void Reflect(Engine::TypeBuilder<Swatter>& type) { ReflectSwatter(type); }

protected:
    Engine::Routine StartAction() override;

    template <typename T>
    static void ReflectSwatter(Engine::TypeBuilder<T>& type) {
        ReflectObstacleAction(type);
        type.Field("_anchors", &Swatter::_anchors).Field("_curveRotate", &Swatter::_curveRotate);
    }

private:
    std::vector<Engine::Ref<Engine::GameObject>> _anchors;
    Engine::Curve _curveRotate;
};

} // namespace Tavrel
