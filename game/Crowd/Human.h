#pragma once
// Human: one member of a crowd, a small figure with a rigid body, a sphere collider (a capsule
// while it carries the leader banner), a renderer and an animation driver.
//
// Each physics step a member with a target pushes itself toward it with a force of
// `_coeffSpeedMove`; drag and mass of its body (template values) settle the pace. It knows its
// crowd (the nearest Crowd among its ancestors, looked up once and kept), whether it fights
// (`stateFight`, set and cleared by the crowd) and whether it is marked to die. A marked member
// starts no fight and cannot be killed in a fight again: that is what makes a fight trade one
// member for one. What happens when members of opposite crowds touch is decided by the
// subclasses HumanPlayer, HumanEnemy and HumanShield (on collision enter).
//
// Death: Kill marks the member, switches its collider off and emits "I_READY_SELFDESTROY"; its
// crowd removes it and starts the death animation, which destroys the object a few frames later.
// A member whose feet sink FALL_DEPTH below the road's top (the plane y = 0) can never come back:
// it dies the same way, quietly (DieFallen), so its crowd's count and end stay true.
//
// Nothing holds a member against the road's ground from outside it: a member whose feet are more
// than FOOTING_DEPTH below the road's top has lost its footing and does not push itself at all
// (it falls, or the ground pushes it back up), and a fighting member's pull toward the fight
// point may press it down but never lifts it (it would hover at the point's height, or be held
// against the road's underside or side, where no player member can reach it).
//
// Made by a spawner (HumanCreator) as a copy of the member template. Main thread only; contact
// handlers run inside the physics step.
#include "engine/assets/ReflectedData.h"
#include "engine/core/Callback.h"
#include "engine/core/Component.h"
#include "engine/core/Curve.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/TypeBuilder.h"
#include "game/Flow/VibrationConfig.h"

#include <memory>
#include <string>
#include <string_view>

namespace Engine {
class CapsuleCollider;
class Collider;
class GameObject;
class MeshRenderer;
class Rigidbody;
class SphereCollider;
class Transform;
} // namespace Engine

namespace Tavrel {

class Crowd;
class ICanAnimation;
class KillFX;
class Leader;

class Human : public Engine::Component {
public:
    /// Spin range (radians per second) of a thrown member about x.
    static constexpr float RANDOM_ROTATE_DROP = 100.0f;
    /// Depth below the road's top (world y = 0) at which a member counts as fallen off the track
    /// (units, feet position). The road's ground is 4 deep: a member pushed more than halfway into
    /// it leaves through its bottom, so nothing below this depth can return to the road.
    static constexpr float FALL_DEPTH = 2.0f;
    /// Depth below the road's top beyond which a member has lost its footing (units, feet
    /// position): deeper than a crowd's pile presses a member into the ground, about a step.
    static constexpr float FOOTING_DEPTH = 0.5f;
    /// Depth below the road's top at which a pit's victim (PitFall), falling with its collider
    /// off, is destroyed (units): well under the lava's surface and the road's 4-deep ground, so
    /// the fall plays out of sight first.
    static constexpr float PIT_DROP_DEPTH = 6.0f;
    /// The colour property of the member's material.
    static constexpr const char* COLOR = "_Color";

    Human() = default;
    /// Copies the designer values; the run-time state (target, marks, crowd) starts fresh.
    Human(const Human& other);

    /// Fight flag: set by Crowd::OnFirstContactWithEnemy, cleared by Crowd::AllEnemyInCrowdDestroy.
    bool stateFight = false;
    /// Health-change notification of tower members (their health, in humans).
    Engine::Callback<int> OnChangeHealthsEnemy;

    /// The nearest Crowd among the ancestors, looked up on first use and kept even after the
    /// member has left it; nullptr when there is none.
    virtual Crowd* GetCrowd();

    bool IsJump() const { return _isJump; }
    bool MarkForDestroy() const { return _markForDestroy; }
    /// Designer value (default true): a moving member; a fight against it starts midway between
    /// the crowds, otherwise on the enemy crowd's anchor.
    bool IsMove() const { return _isMove; }
    /// Designer value (default false): the member that kills this one dies too.
    bool OppositKill() const { return _oppositKill; }
    /// The hazard kind (HazardLosses) under which a player member that dies through this
    /// member's OppositKill is counted; "" (the default) for a plain fight's trade.
    virtual std::string_view OppositKillLoss() const { return {}; }
    Engine::Rigidbody* Rb() const;
    /// The animation driver's current state name ("" without a driver).
    const std::string& CurrentStateAnimation() const;
    /// True while the leader banner is active.
    bool ILead() const;
    /// The "_Color" of the member's renderer's material (white without a renderer).
    Engine::Color ColorMain() const;
    /// Force toward the current target (0 before a target was ever set).
    float CoeffSpeedMove() const { return _coeffSpeedMove; }
    /// The current target's transform, or nullptr (no self-propulsion).
    Engine::Transform* Target() const;

    /// Target = `targetMove` (nullptr allowed); force = `_forceMoveToTarget`.
    virtual void SetTargetMove(Engine::Transform* targetMove);
    /// Target = `targetFight`; force = `_forceMoveToTarget` × `_coeffForceToFight`.
    virtual void SetTargetFightPoint(Engine::Transform* targetFight);
    /// Target = `targetFight`; force = `_forceMoveToTarget` × `coeefForceMove`.
    virtual void SetTargetFightPoint(Engine::Transform* targetFight, float coeefForceMove);
    /// No effect on plain members (archers and towers start shooting at `crowdAttak`).
    virtual void InitArcherAttak(Crowd* crowdAttak);
    /// Hit by an arrow that kills: KillFight, for a member that TakesArrows (nothing otherwise).
    virtual void CollisionArrow();
    /// True when an arrow's kill (CollisionArrow) kills this member; shield members are immune.
    /// Arrows ask it first, to count only the members that really die of them.
    virtual bool TakesArrows() const { return true; }
    /// Kill, then the fight burst in the member's colour. Called by fights, hazards and the boss.
    virtual void KillFight();
    /// The floor burst in the member's colour; does not kill.
    virtual void FloorFX();
    /// The boss-hit burst in the member's colour.
    virtual void HitFXBoss();
    /// Dies as a member lost off the track (fallen below the road, a pit's victim, a fight
    /// nobody can reach): the death of Kill — marked, collider off, no target,
    /// "I_READY_SELFDESTROY", so its crowd removes it, reports the count and runs its extinction
    /// check — without a burst or the haptic pulse. Nothing for a member already marked.
    void DieFallen();
    /// The kind of hazard that took this member first ("" while none did): an obstacle's tag, or
    /// "floor" for the kill floor. Set once; a later cause never replaces the first.
    const std::string& LostTo() const { return _lostTo; }
    /// Records `kind` as the member's first cause of death; false (and nothing changes) when a
    /// cause was recorded before.
    bool NoteLostTo(std::string_view kind);
    /// A puff at a world position.
    virtual void PuffFx(const Engine::Vector3& position);
    /// Falls into a pit: collider off, marked, leaves its crowd alive, no target, drag 0,
    /// gravity on, plays "Fall". Once it is PIT_DROP_DEPTH below the road its object is destroyed.
    virtual void PitFall();
    /// True once the member fell into a pit.
    bool FellInPit() const { return _fellInPit; }
    /// Jumps along the height curve (world y = lift × curve(t), lift uniform in [1, 1.5]) and
    /// lands at y = 0. Ignored while a jump runs, and for a curve without keys or whose last key
    /// is at time 0 or before (no jump: the member stays where it is).
    virtual void Jump(const Engine::Curve& animJump);
    /// The same over a curve shared with its owner (a ramp), so a jump copies no keys.
    void Jump(std::shared_ptr<const Engine::Curve> animJump);

    // Animation states, forwarded to the animation driver (nothing without one).
    void Run();
    void Idle();
    void Attack();
    void Dead();
    void Dance();
    void Fall();

    /// Banner on: adds a Leader, the capsule becomes the collider in use, scale × 1.5. Banner off
    /// (while leading): the sphere again, the Leader removed, scale (1, 1, 1). Returns this member.
    Human* SetupLeader(bool toggle);
    /// Puts the objects of the sphere and the capsule on `newLayer`.
    void SetLayerColliders(int newLayer);
    /// Velocity zero, collider in use off.
    void DisableColliders();
    /// Thrown out of its crowd: constraints released, no target, dynamic, gravity on, drag 0,
    /// velocity zero, then `force` and a random spin about x; plays "Fall".
    void PhysicsDrop(const Engine::Vector3& force);

    /// Finds the animation driver and scales the fight force to the physics step.
    void Awake() override;
    /// Self-propulsion toward the target (with footing only; never upward while fighting); a
    /// member below FALL_DEPTH dies (DieFallen) with a warning; a pit's victim below
    /// PIT_DROP_DEPTH is destroyed, without one.
    void FixedUpdate() override;

    static void Reflect(Engine::TypeBuilder<Human>& type);
    /// The member fields, for the Reflect of every subclass (defined in HumanReflect.h).
    template <typename T>
    static void ReflectHuman(Engine::TypeBuilder<T>& type);

protected:
    /// Collider in use off, no target, marked, emits "I_READY_SELFDESTROY" with this member;
    /// then the haptic pulse.
    virtual void Kill();

    /// The Human on the other object of a contact, or nullptr.
    static Human* HumanOn(Engine::GameObject& object);
    /// The collider in use (the sphere, or the capsule while leading), or nullptr.
    Engine::Collider* CollInUse() const;
    /// The capsule collider named by the template, or nullptr.
    Engine::CapsuleCollider* Capsule() const;

private:
    Engine::Routine JumpRoutine(std::shared_ptr<const Engine::Curve> shared);
    /// Not jumping, and the curve has keys with its last after time 0.
    bool IsJumpable(const Engine::Curve& animJump) const;
    /// The death shared by Kill and DieFallen: collider off, no target, marked, the event.
    void MarkDead();

    bool _isJump = false;
    Engine::Ref<Engine::GameObject> _banner;
    float _forceMoveToTarget = 15.0f;
    float _coeffForceToFight = 3.0f;
    Engine::Ref<Engine::Rigidbody> _rb;
    Engine::Ref<Engine::Collider> _coll;
    Engine::Ref<ICanAnimation> _humanAnimator; // a component on the same object, found in Awake
    Engine::Ref<KillFX> _killFX;
    bool _oppositKill = false;
    bool _isMove = true;
    Engine::DataRef<VibrationConfig> _vibroKill; // haptic pulse when this member is killed; optional
    Engine::Ref<Engine::SphereCollider> _sphere;
    Engine::Ref<Engine::CapsuleCollider> _capsule;
    Engine::Ref<Engine::MeshRenderer> _render;
    Engine::Ref<Engine::Transform> _target;
    bool _markForDestroy = false;
    float _coeffSpeedMove = 0.0f;
    Engine::Ref<Crowd> _crowd;
    bool _crowdLooked = false;
    Engine::Ref<Leader> _leader;
    std::string _lostTo;
    bool _fellInPit = false;
    bool _dropDestroyed = false;
};

} // namespace Tavrel
