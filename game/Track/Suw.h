#pragma once
// Suw: a circular saw that crosses the road. Once started (ObstacleAction) it waits `_delayStart`
// seconds, then, when `_pointsMove` has at least two points, shuttles `_anchorAction` for ever
// between the first two (world space, at most `_speedMove` units a second, straight line) while
// its blade spins about its own z axis at `_speedRotate` degrees a second. `_currentTargetMove`
// is the point it heads for: set to the first point at the start and toggled at once, so the
// first run heads for the second point; each arrival toggles it again (at most once a frame).
// A saw short of two points, with an unset point or with both on one spot stays still (one
// warning).
#include "game/Track/ObstacleAction.h"

#include <string>
#include <vector>

namespace Tavrel {

class Suw final : public ObstacleAction {
public:
    Engine::GameObject* CurrentTargetMove() const { return _currentTargetMove.Get(); }

    float SpeedMove() const { return _speedMove; }
    float SpeedRotate() const { return _speedRotate; }

    void CheckData(Engine::DataCheck& check) const override;

    static void Reflect(Engine::TypeBuilder<Suw>& type) {
        ReflectObstacleAction(type);
        type.Field("_speedMove", &Suw::_speedMove)
            .Range(0.0f, 10000.0f)
            .Field("_speedRotate", &Suw::_speedRotate)
            .Range(-10000.0f, 10000.0f)
            .Field("_pointsMove", &Suw::_pointsMove)
            .Field("_currentTargetMove", &Suw::_currentTargetMove);
    }

protected:
    Engine::Routine StartAction() override;

private:
    Engine::Routine Move();
    void Toggle();
    /// Why the saw cannot move, or "" when it can.
    std::string MoveProblem() const;

    float _speedMove = 4.0f;
    float _speedRotate = 360.0f;
    std::vector<Engine::Ref<Engine::GameObject>> _pointsMove;
    Engine::Ref<Engine::GameObject> _currentTargetMove;
};

} // namespace Tavrel
