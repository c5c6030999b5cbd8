#pragma once
// HumanEnemyShooter: the part archers and towers share, a member of an enemy crowd that shoots
// homing arrows at a player crowd.
//
// InitArcherAttak starts the attack loop at once, inside the caller (the trigger's handler): a
// volley of `_countAttack` arrows, each at a member drawn uniformly from the target crowd (the
// banner carrier included), then a wait of `_delayAttack` seconds, again and again. The loop ends
// for good, before a volley, when the target crowd is empty or gone, when this shooter is drawn
// into a fight (its fight flag) or marked to die; a fight that starts during a wait stops it after
// that wait. A new InitArcherAttak replaces a running loop.
//
// An arrow is taken from the object pool (a plain instance without one), with no rotation, under
// the parent of the shooter's crowd object (so it does not travel with the crowd), at the member's
// position plus ArrowOffset(), and told its target. Each arrow shot is counted by the ShooterTally
// above it, if any. Main thread only.
#include "engine/assets/TemplateRef.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/RoutineHandle.h"
#include "engine/core/TypeBuilder.h"
#include "game/Crowd/HumanEnemy.h"

namespace Tavrel {

class Arrow;

class HumanEnemyShooter : public HumanEnemy {
public:
    HumanEnemyShooter() = default;
    /// Copies the designer values; the loop, its crowd and target start fresh.
    HumanEnemyShooter(const HumanEnemyShooter& other);

    /// Starts (or restarts) the attack loop against `crowdAttak`; the first volley leaves now.
    void InitArcherAttak(Crowd* crowdAttak) override;

    /// The crowd being shot at, or nullptr.
    Crowd* CrowdAttak() const { return _crowdAttak.Get(); }
    /// The target of the last arrow shot, or nullptr.
    Human* TargetHuman() const { return _targetHuman.Get(); }
    /// True while the attack loop runs.
    bool IsShooting() const { return _corDoAttak.IsRunning(); }
    /// Arrows this shooter has shot since it was made.
    int ArrowsShot() const { return _arrowsShot; }
    float DelayAttack() const { return _delayAttack; }
    int CountAttack() const { return _countAttack; }
    const Engine::TemplateRef<Arrow>& PrefArrow() const { return _prefArrow; }

    /// Where an archer's arrow leaves, above the member's position.
    static constexpr float ARCHER_ARROW_HEIGHT = 0.5f;

protected:
    /// Where an arrow leaves relative to the member's world position.
    virtual Engine::Vector3 ArrowOffset() const;

    /// The shooter fields, for the Reflect of each shooter type (with the member fields).
    template <typename T>
    static void ReflectShooter(Engine::TypeBuilder<T>& type);

private:
    Engine::Routine DoAttack();
    /// The loop's end condition: no target crowd or an empty one, a fight, or marked to die.
    bool ShouldStop() const;
    /// One arrow at `_targetHuman`.
    void Shoot();

    Engine::TemplateRef<Arrow> _prefArrow;
    float _delayAttack = 1.0f;
    int _countAttack = 1;
    Engine::RoutineHandle _corDoAttak;
    Engine::Ref<Crowd> _crowdAttak;
    Engine::Ref<Human> _targetHuman;
    int _arrowsShot = 0;
    bool _warnedNoArrow = false;
};

} // namespace Tavrel
