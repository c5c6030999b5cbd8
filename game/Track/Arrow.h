#pragma once
// Arrow: a homing arrow shot by an archer or a tower at one member of the player's crowd.
//
// Init(target) turns it to face TargetCenterPosition and gives it LIFETIME seconds. Each physics
// step it turns to face that point again and moves `_speed` along its heading (per step, not
// scaled by time); standing on the point it keeps its heading. Its trigger (`_coll`, with a
// kinematic body, on the layer "ARROW", which meets only members and the road) decides the rest:
//  - a member (a Human among the other collider's ancestors): the hit is counted by the
//    ShooterTally above the arrow; with a draw r in [0, 1) below `_percentToKillHuman`, `_isDamage`
//    on and a member that is not the banner carrier, the member is struck (CollisionArrow) and,
//    when it takes arrows (shield members do not), counted in HazardLosses as ARROW_LOSS before
//    it dies and as a kill in the tally. The arrow goes at once, whatever happened;
//  - the road (layer "ROAD"): from the next physics step the impact plays (trigger off, body
//    hidden, `_impactFX` turned along the flight, cleared and played) and the arrow goes when the
//    effect ends; a member touched in the same step as the road is struck instead;
//  - anything on "ENEMY" is passed through (the shooters' own crowds), and so is every other
//    trigger volume: crowd-level sensors and volumes are not bodies an arrow can strike.
// It also goes when its target is gone, when LIFETIME runs out, and at once without a target.
// "Goes" is MyUtilites::ObjectPool::Unspawn: a copy of the pool is put back (moved to the
// scene's root first, so it does not die with the level it flew over), anything else is
// destroyed. A copy is used again: Init resets every run-time state.
//
// While it flies, `_targetMark` (optional: a red ring) stands on the road under its target.
// A missing `_coll`, `_renderObject` or `_impactFX` is a data error (--validate-data); at run
// time the arrow copes (no trigger: it flies until its time is out; no body or effect: the impact
// shows nothing and ends at once) and says so once per template. Main thread; contacts inside
// the physics step.
#include "engine/assets/IDataCheck.h"
#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/RoutineHandle.h"
#include "engine/core/TypeBuilder.h"

#include <memory>
#include <string_view>

namespace Engine {
class Collider;
class GameObject;
class ParticleSystem;
} // namespace Engine

namespace Tavrel {

class Human;

class Arrow final : public Engine::Component, public Engine::IDataCheck {
public:
    /// Seconds from Init until an arrow that met nothing goes.
    static constexpr float LIFETIME = 3.0f;
    /// Height of the aimed point above the target's feet.
    static constexpr float TARGET_CENTER_HEIGHT = 0.5f;
    /// Closer than this to the aimed point (units) the direction is noise: the heading is kept.
    static constexpr float MIN_FACING_DISTANCE = 1e-4f;
    /// Height of the target mark above the target's feet (over the road, under the member).
    static constexpr float TARGET_MARK_HEIGHT = 0.02f;
    /// The HazardLosses kind of the members arrows kill.
    static constexpr std::string_view ARROW_LOSS = "arrow";

    Arrow() = default;
    /// Copies the designer values; the flight starts fresh. Copies share the prototype's note of
    /// whether its data problems were logged.
    Arrow(const Arrow& other)
        : Component(other), _percentToKillHuman(other._percentToKillHuman), _speed(other._speed),
          _isDamage(other._isDamage), _coll(other._coll), _renderObject(other._renderObject),
          _impactFX(other._impactFX), _targetMark(other._targetMark), _warnedData(other._warnedData) {}

    /// Homes on `target` from now on (nullptr: goes at the next physics step). Resets a re-used
    /// copy: trigger on, body and mark shown, impact effect stopped, a fresh LIFETIME.
    void Init(Human* target);

    /// The member it homes on, or nullptr once it is gone.
    Human* Target() const;
    /// The aimed point: the target's position + (0, TARGET_CENTER_HEIGHT, 0). Target required.
    Engine::Vector3 TargetCenterPosition() const;
    /// Position after the last physics step.
    const Engine::Vector3& LastPosition() const { return _lastPosition; }
    /// True from Init until it meets something, loses its target or runs out of time.
    bool IsFlying() const { return _state == State::Flying; }
    /// True while the impact effect plays.
    bool IsImpacting() const { return _state == State::Impacting; }
    /// True once it went (until a new Init).
    bool IsGone() const { return _state == State::Gone; }
    float Speed() const { return _speed; }
    float PercentToKillHuman() const { return _percentToKillHuman; }
    bool IsDamage() const { return _isDamage; }
    Engine::Collider* Coll() const { return _coll.Get(); }
    Engine::GameObject* RenderObject() const { return _renderObject.Get(); }
    Engine::ParticleSystem* ImpactFX() const { return _impactFX.Get(); }
    Engine::GameObject* TargetMark() const { return _targetMark.Get(); }

    /// Designer values (tests and tools).
    void SetPercentToKillHuman(float percent) { _percentToKillHuman = percent; }
    void SetIsDamage(bool isDamage) { _isDamage = isDamage; }
    void SetSpeed(float speed) { _speed = speed; }

    /// Logs the data problems once per template.
    void Awake() override;
    /// Homing: face the aimed point, one step forward; goes when the target is gone.
    void FixedUpdate() override;
    /// Keeps the target mark under the target.
    void LateUpdate() override;
    void OnTriggerEnter(Engine::Collider& other) override;
    void CheckData(Engine::DataCheck& check) const override;

    static void Reflect(Engine::TypeBuilder<Arrow>& type);

private:
    // Grounded: touched the road in the last step; the impact starts at the next one, unless a
    // member reported in the same step was struck first (the member wins).
    enum class State { Waiting, Flying, Grounded, Impacting, Gone };

    /// Goes LIFETIME seconds after Init unless something ended the flight first.
    Engine::Routine SwitchOffLater();
    /// The ground impact: effect, then gone.
    Engine::Routine Impact();
    void StartImpact();
    /// The target while it exists and is not being destroyed.
    Human* LiveTarget() const;
    /// Turns +Z toward `point`; keeps the heading closer than MIN_FACING_DISTANCE.
    void Face(const Engine::Vector3& point);
    /// The arrow reached `member`: counts, may kill.
    void Strike(Human& member);
    /// Ends the flight for good: trigger off, back to the pool.
    void Go();
    void ShowParts(bool show);

    float _percentToKillHuman = 0.0f;
    float _speed = 0.01f;
    bool _isDamage = true;
    Engine::Ref<Engine::Collider> _coll;
    Engine::Ref<Engine::GameObject> _renderObject;
    Engine::Ref<Engine::ParticleSystem> _impactFX;
    Engine::Ref<Engine::GameObject> _targetMark; // optional
    Engine::Ref<Human> _target;
    Engine::Vector3 _lastPosition{};
    Engine::RoutineHandle _corLife;
    Engine::RoutineHandle _corImpact;
    State _state = State::Waiting;
    std::shared_ptr<bool> _warnedData = std::make_shared<bool>(false);
};

} // namespace Tavrel
