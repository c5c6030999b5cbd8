#pragma once
// Hammer: a swinging hammer over the road. It has no routine and needs no sensor: when the
// component first runs it plays the animation state HAMMER_PLAY on layer 0 of its animator
// (`_anim`), starting at the normalized time `_delayStart` (a phase in cycles: 0 the start of the
// swing, 0.5 half way), so the hammers of one row swing out of phase. The animation moves the
// head; the kill volume (KillerHuman) rides on it. Without an animator, or with a controller that
// has no HAMMER_PLAY state, the hammer holds still and says so once (`--validate-data` reports
// both). Main thread only.
#include "engine/anim/Animator.h"
#include "engine/assets/IDataCheck.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "game/Track/Obstacle.h"

namespace Tavrel {

class Hammer final : public Obstacle, public Engine::IDataCheck {
public:
    static constexpr const char* HAMMER_PLAY = "Hammer_Play";

    /// Designer values.
    float DelayStart() const { return _delayStart; }
    Engine::Animator* Anim() const { return _anim.Get(); }
    /// Tests and code-built hammers.
    void SetAnim(Engine::Animator* anim) { _anim = Engine::Ref<Engine::Animator>(anim); }
    void SetDelayStart(float phase) { _delayStart = phase; }

    /// Plays the swing at its phase.
    void Start() override;
    void CheckData(Engine::DataCheck& check) const override;

    static void Reflect(Engine::TypeBuilder<Hammer>& type) {
        ReflectObstacle(type);
        type.Field("_anim", &Hammer::_anim).Field("_delayStart", &Hammer::_delayStart).Range(0.0f, 100.0f);
    }

private:
    /// "" when the hammer can swing, otherwise what it lacks.
    const char* Lack() const;

    Engine::Ref<Engine::Animator> _anim;
    float _delayStart = 0.0f;
};

} // namespace Tavrel
