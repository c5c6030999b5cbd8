#pragma once
// Rotor: a bar that spins across the road, optionally on supports that turn and slide. Once
// started (ObstacleAction) it waits `_delayStart` seconds, counted from that start, then runs for
// ever:
// - spin: every frame the world rotation of `_anchorAction` is multiplied on the right by
//   `_speedRotate` × dt degrees about y (a turn about its own vertical axis); every object of
//   `_supportRotate` turns about its own axes by the Euler angles `_speedSupportRotate` × dt, every
//   object of `_supportRotateOpposite` by the opposite angles;
// - slides: each RotorMove's `supportRotate` shuttles between its two ends at `_speedMove` units/s
//   (straight line, world space), heading for the other end on each arrival. A slide turns back
//   at most once a frame.
// A slide short of two ends, without its part or with both ends on one spot holds still with one
// warning (the spin and the other slides go on); no `_anchorAction` means no spin.
#include "game/Track/ObstacleAction.h"
#include "game/Track/RotorMove.h"

#include <vector>

namespace Tavrel {

class Rotor final : public ObstacleAction {
public:
    const std::vector<RotorMove>& RotorMoves() const { return rotorMoves; }

    float SpeedMove() const { return _speedMove; }
    float SpeedRotate() const { return _speedRotate; }

    void CheckData(Engine::DataCheck& check) const override;

    static void Reflect(Engine::TypeBuilder<Rotor>& type) {
        ReflectObstacleAction(type);
        type.Field("_speedMove", &Rotor::_speedMove)
            .Range(0.0f, 10000.0f)
            .Field("_speedRotate", &Rotor::_speedRotate)
            .Range(-10000.0f, 10000.0f)
            .Field("_supportRotate", &Rotor::_supportRotate)
            .Field("_supportRotateOpposite", &Rotor::_supportRotateOpposite)
            .Field("_speedSupportRotate", &Rotor::_speedSupportRotate)
            .Range(-10000.0f, 10000.0f)
            .Field("rotorMoves", &Rotor::rotorMoves);
    }

protected:
    Engine::Routine StartAction() override;

private:
    Engine::Routine Spin();
    Engine::Routine Slide(size_t index);
    /// Why slide `index` cannot run, or "" when it can.
    std::string SlideProblem(size_t index) const;

    float _speedMove = 1.0f;
    float _speedRotate = 90.0f;
    std::vector<Engine::Ref<Engine::GameObject>> _supportRotate;
    std::vector<Engine::Ref<Engine::GameObject>> _supportRotateOpposite;
    Engine::Vector3 _speedSupportRotate{0.0f};
    std::vector<RotorMove> rotorMoves;
};

} // namespace Tavrel
