#pragma once
// Thorn: spikes that rise once. When the action starts (ObstacleAction) the target is taken:
// the world position of `_anchorAction` + `_targetPosition`; every frame the spikes move toward it
// by at most `_speed` × dt, and the routine ends when they stand on it. No `_anchorAction` holds
// still (one warning).
#include "game/Track/ObstacleAction.h"

namespace Tavrel {

class Thorn final : public ObstacleAction {
public:
    /// True once the spikes stand on their target.
    bool Risen() const { return _risen; }

    void CheckData(Engine::DataCheck& check) const override;

    static void Reflect(Engine::TypeBuilder<Thorn>& type) {
        ReflectObstacleAction(type);
        type.Field("_speed", &Thorn::_speed)
            .Range(0.0f, 10000.0f)
            .Field("_targetPosition", &Thorn::_targetPosition)
            .Range(-1000.0f, 1000.0f);
    }

protected:
    Engine::Routine StartAction() override;

private:
    float _speed = 4.0f;
    Engine::Vector3 _targetPosition{0.0f, 1.0f, 0.0f};
    bool _risen = false;
};

} // namespace Tavrel
