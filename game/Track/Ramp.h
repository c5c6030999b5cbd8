#pragma once
// Ramp: a slope that throws members into the air. When a member (a collider with a Human among
// its ancestors) leaves a trigger on the ramp's own object, it jumps along `_jumpY`, the jump
// height over time (Human::Jump: height = a random lift in [1, 1.5] x the curve; a member already
// jumping, or marked to die, does not jump again). A curve without keys, or whose last key is at
// time 0 or before, makes no jump: the ramp then says so once (`--validate-data` reports it, and a
// ramp without a trigger). Main thread, inside the physics step.
#include "engine/assets/IDataCheck.h"
#include "engine/core/Curve.h"
#include "engine/core/TypeBuilder.h"
#include "game/Track/Obstacle.h"

#include <memory>

namespace Tavrel {

class Ramp final : public Obstacle, public Engine::IDataCheck {
public:
    const Engine::Curve& JumpY() const { return _jumpY; }
    /// Tests and code-built ramps.
    void SetJumpY(Engine::Curve curve) {
        _jumpY = std::move(curve);
        _sharedJumpY.reset();
    }

    void OnTriggerExit(Engine::Collider& other) override;
    void CheckData(Engine::DataCheck& check) const override;

    static void Reflect(Engine::TypeBuilder<Ramp>& type) {
        ReflectObstacle(type);
        type.Field("_jumpY", &Ramp::_jumpY);
    }

private:
    Engine::Curve _jumpY;
    // The curve every jump of this ramp reads, made on the first jump (a jump then copies no keys).
    std::shared_ptr<const Engine::Curve> _sharedJumpY;
    bool _warned = false;
};

} // namespace Tavrel
