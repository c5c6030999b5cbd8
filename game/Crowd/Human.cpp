/*
 * Runs a crowd member from its physics push to its death. The setters choose a target and a force,
 * and FixedUpdate turns them into a push unless the member has fallen, lost its footing or has no
 * target. Kill and DieFallen meet in MarkDead, which marks the member and emits the event, while a
 * pit's victim leaves its crowd at once and is destroyed here after its drop. SetupLeader swaps
 * the collider in use, and the deaths switch off whichever is current. Awake has to run before a
 * fight target is set, because it scales the fight force.
 */
#include "game/Crowd/Human.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/VectorMath.h"
#include "engine/core/WaitForFixedUpdate.h"
#include "game/Crowd/Crowd.h"
#include "game/Crowd/HumanReflect.h"
#include "game/Crowd/ICanAnimation.h"
#include "game/Crowd/KillFX.h"
#include "game/Crowd/Leader.h"
#include "game/Foundation/EventManager.h"
#include "game/Foundation/GameEventType.h"

#include <algorithm>

namespace Tavrel {
namespace {

// The physics step the fight multiplier was tuned for.
constexpr float TUNED_PHYSICS_STEP = 0.02f;
constexpr float LEADER_SCALE = 1.5f;

} // namespace

// Fields missing from this list take their defaults, so a new designer value has to be added here
// or copies lose it. The fight multiplier is copied as it stands and scaled again by the copy's
// Awake, which expects an unscaled source.
Human::Human(const Human& other)
    : Component(other), _banner(other._banner), _forceMoveToTarget(other._forceMoveToTarget),
      _coeffForceToFight(other._coeffForceToFight), _rb(other._rb), _coll(other._coll),
      _killFX(other._killFX), _oppositKill(other._oppositKill), _isMove(other._isMove),
      _vibroKill(other._vibroKill), _sphere(other._sphere), _capsule(other._capsule), _render(other._render) {
}

void Human::Awake() {
    _humanAnimator = Engine::Ref<ICanAnimation>(GetComponent<ICanAnimation>());
    // Multiplies in place, so it must run once per member. A step of 0.02 s leaves the default 3
    // as it is; a step of 0.01 s makes it 1.5.
    _coeffForceToFight *= Engine::Time::FixedDeltaTime() / TUNED_PHYSICS_STEP;
}

void Human::FixedUpdate() {
    Engine::Rigidbody* rb = _rb.Get();
    if (rb == nullptr) {
        return;
    }
    const Engine::Vector3 position = rb->GetPosition();
    if (_fellInPit) {
        // A pit's victim left its crowd when it fell; nothing catches it (its collider is off).
        if (position.y < -PIT_DROP_DEPTH && !_dropDestroyed) {
            // The flag keeps the destruction from being requested again if another physics step
            // comes before the object is gone.
            _dropDestroyed = true;
            Destroy(&GetGameObject());
        }
        return;
    }
    // The mark is tested so that a member already dying, which may sink while its death animation
    // plays, is neither reported nor killed again.
    if (position.y < -FALL_DEPTH && !_markForDestroy) {
        const Crowd* crowd = GetCrowd();
        Engine::Log::Warning("Human '{}' of crowd '{}' fell below the road at ({:.2f}, {:.2f}, {:.2f}); it "
                             "leaves the crowd",
                             GetName(), crowd != nullptr ? crowd->GetName() : "(none)", position.x,
                             position.y, position.z);
        DieFallen();
        return;
    }
    const Engine::Transform* target = _target.Get();
    if (target == nullptr || position.y < -FOOTING_DEPTH) {
        return;
    }
    Engine::Vector3 toTarget = target->GetPosition() - position;
    if (stateFight) {
        // Clamped before normalising, so a fight point above the member gives a purely horizontal
        // push at full force: an offset of (3, 0.4, 0) becomes (3, 0, 0).
        toTarget.y = std::min(toTarget.y, 0.0f);
    }
    rb->AddForce(Engine::VectorMath::Normalize(toTarget) * _coeffSpeedMove);
}

Crowd* Human::GetCrowd() {
    // The flag, not the pointer, records the lookup, so a member without a crowd is not searched
    // again. A first call made before the member has its parent therefore fixes nullptr for good.
    if (!_crowdLooked) {
        _crowd = Engine::Ref<Crowd>(GetComponentInParent<Crowd>(true));
        _crowdLooked = true;
    }
    return _crowd.Get();
}

Engine::Rigidbody* Human::Rb() const {
    return _rb.Get();
}

const std::string& Human::CurrentStateAnimation() const {
    // Static, because the function returns a reference that has to outlive the call.
    static const std::string none;
    const ICanAnimation* animator = _humanAnimator.Get();
    return animator != nullptr ? animator->CurrentStateAnimation() : none;
}

bool Human::ILead() const {
    const Engine::GameObject* banner = _banner.Get();
    return banner != nullptr && banner->IsActiveSelf();
}

Engine::Color Human::ColorMain() const {
    Engine::MeshRenderer* render = _render.Get();
    if (render == nullptr) {
        return Engine::Color(1.0f);
    }
    const std::shared_ptr<Engine::Material>& material = render->GetSharedMaterial();
    return material ? material->GetColor(COLOR) : Engine::Color(1.0f);
}

Engine::Transform* Human::Target() const {
    return _target.Get();
}

void Human::SetTargetMove(Engine::Transform* targetMove) {
    _target = Engine::Ref<Engine::Transform>(targetMove);
    _coeffSpeedMove = _forceMoveToTarget;
}

void Human::SetTargetFightPoint(Engine::Transform* targetFight) {
    _target = Engine::Ref<Engine::Transform>(targetFight);
    // With the defaults and a 0.02 s step the force is 15 × 3 = 45.
    _coeffSpeedMove = _forceMoveToTarget * _coeffForceToFight;
}

void Human::SetTargetFightPoint(Engine::Transform* targetFight, float coeefForceMove) {
    _target = Engine::Ref<Engine::Transform>(targetFight);
    // The given factor replaces the multiplier scaled in Awake, so 2 with the default force gives
    // 30 whatever the physics step.
    _coeffSpeedMove = _forceMoveToTarget * coeefForceMove;
}

void Human::InitArcherAttak(Crowd* /*crowdAttak*/) {}

void Human::CollisionArrow() {
    if (TakesArrows()) {
        KillFight();
    }
}

// The event goes out last, so its listeners find the collider off, the target cleared and the mark
// set. The mark is not tested here: DieFallen does that before its call, and Kill leaves it to its
// callers.
void Human::MarkDead() {
    if (Engine::Collider* collider = _coll.Get()) {
        collider->SetEnabled(false);
    }
    _target = nullptr;
    _markForDestroy = true;
    EventManager::EmitEvent(GameEventType::I_READY_SELFDESTROY,
                            EventArg(static_cast<Engine::Component*>(this)));
}

void Human::Kill() {
    MarkDead();
    if (const VibrationConfig* vibration = _vibroKill.Get()) {
        vibration->Vibrate();
    }
}

void Human::DieFallen() {
    if (!_markForDestroy) {
        // Calls MarkDead rather than the virtual Kill, which keeps the haptic pulse and whatever a
        // subclass adds to Kill out of a quiet death.
        MarkDead();
    }
}

bool Human::NoteLostTo(std::string_view kind) {
    // An empty kind is refused because the empty string stands for "no cause yet". After "floor"
    // was recorded, any later kind returns false.
    if (!_lostTo.empty() || kind.empty()) {
        return false;
    }
    _lostTo = kind;
    return true;
}

void Human::KillFight() {
    Kill();
    if (KillFX* killFX = _killFX.Get()) {
        killFX->CreateFightFXColor(ColorMain());
    }
}

void Human::FloorFX() {
    if (KillFX* killFX = _killFX.Get()) {
        killFX->CreateFloorFXColor(ColorMain());
    }
}

void Human::HitFXBoss() {
    if (KillFX* killFX = _killFX.Get()) {
        killFX->CreateFightBossFXColor(ColorMain());
    }
}

void Human::PuffFx(const Engine::Vector3& position) {
    if (KillFX* killFX = _killFX.Get()) {
        killFX->PuffFx(position);
    }
}

void Human::PitFall() {
    if (Engine::Collider* collider = _coll.Get()) {
        collider->SetEnabled(false);
    }
    // Marked directly instead of through MarkDead, so no "I_READY_SELFDESTROY" is emitted for a
    // victim that leaves its crowd alive. FixedUpdate destroys the object later.
    _markForDestroy = true;
    _fellInPit = true;
    if (Crowd* crowd = GetCrowd()) {
        crowd->UnparentFromCrow(*this);
    }
    // Cleared after the crowd has let go, so a target given during the removal would not last;
    // with one left, the member would steer while it falls.
    _target = nullptr;
    if (Engine::Rigidbody* rb = _rb.Get()) {
        rb->SetDrag(0.0f);
        rb->SetUseGravity(true);
    }
    Fall();
}

void Human::PhysicsDrop(const Engine::Vector3& force) {
    _target = nullptr;
    if (Engine::Rigidbody* rb = _rb.Get()) {
        // Constraints go first, or a frozen rotation would block the spin. The body becomes
        // dynamic before the force is added, as a kinematic body does not respond to forces, and
        // the old velocity is zeroed so that the throw does not depend on it.
        rb->SetConstraints(Engine::RigidbodyConstraints::None);
        rb->SetIsKinematic(false);
        rb->SetUseGravity(true);
        rb->SetDrag(0.0f);
        rb->SetVelocity(Engine::Vector3(0.0f));
        rb->AddForce(force);
        rb->SetAngularVelocity(
            Engine::Vector3(Engine::Random::Range(-RANDOM_ROTATE_DROP, RANDOM_ROTATE_DROP), 0.0f, 0.0f));
    }
    Fall();
}

void Human::Jump(const Engine::Curve& animJump) {
    // Tested before the copy is made, so a refused jump allocates nothing.
    if (IsJumpable(animJump)) {
        Jump(std::make_shared<const Engine::Curve>(animJump));
    }
}

void Human::Jump(std::shared_ptr<const Engine::Curve> animJump) {
    if (animJump == nullptr || !IsJumpable(*animJump)) {
        return;
    }
    // Set before the start, because the routine runs up to its first wait inside StartRoutine.
    _isJump = true;
    StartRoutine(JumpRoutine(std::move(animJump)));
}

bool Human::IsJumpable(const Engine::Curve& animJump) const {
    // A curve of no length would only snap the member to the road's height.
    return !_isJump && animJump.IsPlayable();
}

// The pointer is taken by value and so lives in the routine's frame: the curve stays alive across
// the waits even if its owner goes away.
Engine::Routine Human::JumpRoutine(std::shared_ptr<const Engine::Curve> shared) {
    const Engine::Curve& curve = *shared;
    float t = 0.0f;
    const float maxTime = curve.Keys().empty() ? 0.0f : curve.Keys().back().time;
    const float lift = Engine::Random::Range(1.0f, 1.5f);
    Engine::Transform& transform = GetTransform();
    while (t < maxTime) {
        // Position is read afresh each step and only y is replaced, so the member keeps moving
        // along the road in the air. A curve of 0.5 s at a 0.02 s step gives about 25 samples, the
        // first at time 0.
        const Engine::Vector3 position = transform.GetPosition();
        transform.SetPosition(Engine::Vector3(position.x, lift * curve.Evaluate(t), position.z));
        t += Engine::Time::FixedDeltaTime();
        co_await Engine::WaitForFixedUpdate();
    }
    // The last sample lies before the curve's end, so the landing height is set explicitly.
    // Clearing the flag afterwards is what permits the next jump.
    const Engine::Vector3 position = transform.GetPosition();
    transform.SetPosition(Engine::Vector3(position.x, 0.0f, position.z));
    _isJump = false;
}

void Human::Run() {
    if (ICanAnimation* animator = _humanAnimator.Get()) {
        animator->Run();
    }
}

void Human::Idle() {
    if (ICanAnimation* animator = _humanAnimator.Get()) {
        animator->Idle();
    }
}

void Human::Attack() {
    if (ICanAnimation* animator = _humanAnimator.Get()) {
        animator->Attack();
    }
}

void Human::Dead() {
    if (ICanAnimation* animator = _humanAnimator.Get()) {
        animator->Dead();
    }
}

void Human::Dance() {
    if (ICanAnimation* animator = _humanAnimator.Get()) {
        animator->Dance();
    }
}

void Human::Fall() {
    if (ICanAnimation* animator = _humanAnimator.Get()) {
        animator->Fall();
    }
}

Human* Human::SetupLeader(bool toggle) {
    if (Engine::GameObject* banner = _banner.Get()) {
        banner->SetActive(toggle);
    }
    Engine::Transform& transform = GetTransform();
    // Branches on the banner, not on the argument: a member without a banner object is left
    // unchanged even when asked to lead.
    if (ILead()) {
        _leader = Engine::Ref<Leader>(&GetGameObject().AddComponent<Leader>());
        if (Engine::SphereCollider* sphere = _sphere.Get()) {
            sphere->SetEnabled(false);
        }
        if (Engine::CapsuleCollider* capsule = _capsule.Get()) {
            capsule->SetEnabled(true);
            // The collider in use has to follow the swap, or a later death would switch off the
            // sphere and leave the capsule touching things.
            _coll = Engine::Ref<Engine::Collider>(capsule);
        }
        transform.SetLocalScale(transform.GetLocalScale() * LEADER_SCALE);
    } else if (Leader* leader = _leader.Get()) {
        if (Engine::SphereCollider* sphere = _sphere.Get()) {
            sphere->SetEnabled(true);
            _coll = Engine::Ref<Engine::Collider>(sphere);
        }
        if (Engine::CapsuleCollider* capsule = _capsule.Get()) {
            capsule->SetEnabled(false);
        }
        Destroy(leader);
        _leader = nullptr;
        // Set outright instead of divided by the leader scale, so any scale the member had before
        // leading is not restored.
        transform.SetLocalScale(Engine::Vector3(1.0f));
    }
    return this;
}

Engine::Collider* Human::CollInUse() const {
    return _coll.Get();
}

Engine::CapsuleCollider* Human::Capsule() const {
    return _capsule.Get();
}

// Both colliders get the layer, whichever is in use, so a later leader swap does not change it.
void Human::SetLayerColliders(int newLayer) {
    if (Engine::SphereCollider* sphere = _sphere.Get()) {
        sphere->GetGameObject().SetLayer(newLayer);
    }
    if (Engine::CapsuleCollider* capsule = _capsule.Get()) {
        capsule->GetGameObject().SetLayer(newLayer);
    }
}

// Neither the target nor the mark is touched: a member that still has a target goes on pushing
// itself.
void Human::DisableColliders() {
    if (Engine::Rigidbody* rb = _rb.Get()) {
        rb->SetVelocity(Engine::Vector3(0.0f));
    }
    if (Engine::Collider* collider = _coll.Get()) {
        collider->SetEnabled(false);
    }
}

Human* Human::HumanOn(Engine::GameObject& object) {
    return object.GetComponent<Human>();
}

void Human::Reflect(Engine::TypeBuilder<Human>& type) {
    ReflectHuman(type);
}

} // namespace Tavrel
