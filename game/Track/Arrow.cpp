/*
 * Runs an arrow as a small state machine: Init puts it in Flying, then physics steps, trigger
 * contacts and two routines move it on until Go ends it. A road contact just sets Grounded and
 * leaves the impact to the next FixedUpdate, which gives a member touched in the same step its
 * chance. _state also keeps a late contact or the lifetime routine from acting on a flight that is
 * already over. Init must undo what Go and Impact switched off, because a pooled copy flies again.
 */
#include "game/Track/Arrow.h"

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/NextFrame.h"
#include "engine/core/Random.h"
#include "engine/core/Rotation.h"
#include "engine/core/Transform.h"
#include "engine/core/WaitForSeconds.h"
#include "engine/physics/Collider.h"
#include "engine/render/ParticleSystem.h"
#include "game/Crowd/CrowdLayers.h"
#include "game/Crowd/Human.h"
#include "game/Foundation/ObjectPool.h"
#include "game/Track/HazardLosses.h"
#include "game/Track/ShooterTally.h"

#include <glm/geometric.hpp>

#include <string>

namespace Tavrel {

void Arrow::Init(Human* target) {
    // Go itself stops neither routine. Without these two stops, a timer left from a flight that
    // ended after 1 s could cut the next flight short.
    if (_corLife.IsRunning()) {
        StopRoutine(_corLife);
    }
    if (_corImpact.IsRunning()) {
        StopRoutine(_corImpact);
    }
    _target = Engine::Ref<Human>(target);
    _state = State::Flying;
    if (Engine::Collider* coll = _coll.Get()) {
        coll->SetEnabled(true);
    }
    if (Engine::ParticleSystem* fx = _impactFX.Get()) {
        fx->Stop();
        fx->Clear();
    }
    // Must follow the assignment of _target, since ShowParts shows the mark only when there is
    // one.
    ShowParts(true);
    // TargetCenterPosition dereferences the target, so a null one must not reach it.
    if (target != nullptr) {
        Face(TargetCenterPosition());
    }
    _lastPosition = GetTransform().GetPosition();
    _corLife = StartRoutine(SwitchOffLater());
}

Human* Arrow::Target() const {
    return _target.Get();
}

Engine::Vector3 Arrow::TargetCenterPosition() const {
    return _target->GetTransform().GetPosition() + Engine::Vector3(0.0f, TARGET_CENTER_HEIGHT, 0.0f);
}

Human* Arrow::LiveTarget() const {
    // A member that is being destroyed can still resolve through the Ref; homing treats it as lost
    // already.
    Human* target = _target.Get();
    return target != nullptr && !target->IsDestroying() ? target : nullptr;
}

void Arrow::Awake() {
    if (*_warnedData) {
        return;
    }
    std::string missing;
    // Builds the list for the log: with _coll and _impactFX unset it reads "_coll, _impactFX".
    const auto note = [&missing](bool absent, const char* field) {
        if (absent) {
            missing += missing.empty() ? field : std::string(", ") + field;
        }
    };
    note(_coll.Get() == nullptr, "_coll");
    note(_renderObject.Get() == nullptr, "_renderObject");
    note(_impactFX.Get() == nullptr, "_impactFX");
    if (!missing.empty()) {
        *_warnedData = true;
        Engine::Log::Warning(
            "Arrow on '{}': {} not set; without a trigger it strikes nothing, without a body "
            "or effect its impact shows nothing",
            GetGameObject().GetName(), missing);
    }
}

void Arrow::FixedUpdate() {
    if (_state == State::Grounded) {
        StartImpact();
        return;
    }
    // Waiting is let through on purpose: an arrow that never had Init has no target, so it goes at
    // its first physics step.
    if (_state != State::Waiting && _state != State::Flying) {
        return;
    }
    if (LiveTarget() == nullptr) {
        Go();
        return;
    }
    Face(TargetCenterPosition());
    Engine::Transform& transform = GetTransform();
    // The step is not clamped to the distance left: with _speed 0.5 and 0.2 to go, the arrow ends
    // 0.3 past the point and turns back on the next step. Contact with the trigger, not arrival at
    // the point, decides a hit.
    transform.SetPosition(transform.GetPosition() + transform.GetForward() * _speed);
    _lastPosition = transform.GetPosition();
}

void Arrow::LateUpdate() {
    Engine::GameObject* mark = _targetMark.Get();
    const Human* target = LiveTarget();
    if (mark == nullptr || target == nullptr || _state != State::Flying) {
        return;
    }
    // World position and rotation are both written every frame, so the mark stays flat under the
    // member even if it hangs under the pitching arrow.
    mark->GetTransform().SetPositionAndRotation(target->GetTransform().GetPosition() +
                                                    Engine::Vector3(0.0f, TARGET_MARK_HEIGHT, 0.0f),
                                                Engine::QUATERNION_IDENTITY);
}

void Arrow::Face(const Engine::Vector3& point) {
    Engine::Transform& transform = GetTransform();
    const Engine::Vector3 direction = point - transform.GetPosition();
    // On the point itself any direction is rounding noise (or none at all): hold the heading.
    if (glm::dot(direction, direction) < MIN_FACING_DISTANCE * MIN_FACING_DISTANCE) {
        return;
    }
    transform.SetRotation(Engine::Rotation::LookRotation(direction));
}

void Arrow::OnTriggerEnter(Engine::Collider& other) {
    // A step may report several contacts: after a strike the arrow is gone and hears no more; after
    // the road, a member of the same step still counts (a step down into a member near the
    // ground often touches both).
    if ((_state != State::Flying && _state != State::Grounded) || other.IsTrigger()) {
        return;
    }
    const int layer = other.GetGameObject().GetLayer();
    if (layer == CrowdLayers::Enemy()) {
        return;
    }
    // If no layer is called ROAD the comparison is with -1, which stands for no layer, and the
    // contact is handled like any other solid body.
    if (layer == Engine::Layers::NameToLayer("ROAD").value_or(-1)) {
        _state = State::Grounded;
        return;
    }
    if (Human* member = other.GetComponentInParent<Human>()) {
        Strike(*member);
    }
    // Also reached by a solid body without a Human above it: that ends the flight too, but no hit
    // is counted.
    Go();
}

void Arrow::Strike(Human& member) {
    ShooterTally* tally = ShooterTally::Of(GetGameObject());
    // Counted before the draw, so a hit that does not kill is still a hit in the tally.
    if (tally != nullptr) {
        tally->ArrowHit();
    }
    // The draw includes 1: a chance of 1 is "always", not "all but one draw in 2^24".
    const float r = Engine::Random::Value();
    // With a chance of 0.25 a draw of 0.1 kills and one of 0.25 does not; with a chance of 0 no
    // draw is below it.
    const bool lethal = r < _percentToKillHuman || _percentToKillHuman >= 1.0f;
    if (!lethal || member.ILead() || !_isDamage || member.MarkForDestroy()) {
        return;
    }
    // Asked once, before the strike: the loss is recorded ahead of CollisionArrow and the kill
    // after it, and both must rest on the same answer.
    const bool dies = member.TakesArrows();
    if (dies) {
        HazardLosses::Record(member, ARROW_LOSS, GetGameObject());
    }
    member.CollisionArrow();
    if (dies && tally != nullptr) {
        tally->ArrowKilled();
    }
}

void Arrow::StartImpact() {
    // Leaving Grounded closes OnTriggerEnter to further strikes and keeps FixedUpdate from
    // starting a second impact.
    _state = State::Impacting;
    if (_corLife.IsRunning()) {
        StopRoutine(_corLife);
    }
    _corImpact = StartRoutine(Impact());
}

Engine::Routine Arrow::SwitchOffLater() {
    co_await Engine::WaitForSeconds(LIFETIME);
    // The handle is dropped before Go, so nothing that follows takes this ending routine for one
    // still to be stopped.
    _corLife = {};
    // An arrow that has just touched the road is Grounded, and its impact must still play even
    // though the time is up.
    if (_state == State::Flying) {
        Go();
    }
}

Engine::Routine Arrow::Impact() {
    if (Engine::Collider* coll = _coll.Get()) {
        coll->SetEnabled(false);
    }
    ShowParts(false);
    Engine::ParticleSystem* fx = _impactFX.Get();
    if (fx != nullptr) {
        // Toward the point one flight step ahead, on the road; then level with the road along
        // the arrow's heading (the arrow's own pitch undone).
        Engine::Transform& transform = GetTransform();
        Engine::Vector3 ahead = transform.GetPosition() + transform.GetForward() * _speed;
        ahead.y = 0.0f;
        Engine::Transform& fxTransform = fx->GetTransform();
        fxTransform.LookAt(ahead);
        // An arrow diving at 30 degrees gives the effect a local pitch of -30; for an effect hung
        // directly under the arrow the two cancel out.
        const float pitch = transform.GetLocalEulerAngles().x;
        fxTransform.SetLocalEulerAngles(Engine::Vector3(-pitch, 0.0f, 0.0f));
        fx->Clear();
        fx->Play();
    }
    // The effect may be destroyed while the routine waits, so it is looked up again each frame
    // instead of keeping the raw pointer. With no effect the loop ends at once.
    const Engine::Ref<Engine::ParticleSystem> effect(fx);
    while (Engine::ParticleSystem* playing = effect.Get()) {
        if (!playing->IsAlive()) {
            break;
        }
        co_await Engine::NextFrame();
    }
    _corImpact = {};
    Go();
}

void Arrow::Go() {
    // Set first, so a contact reported while the parts are being switched off is ignored.
    _state = State::Gone;
    if (Engine::Collider* coll = _coll.Get()) {
        coll->SetEnabled(false);
    }
    ShowParts(false);
    // Put away at the scene's root, where the pool keeps its copies: hung under the track it
    // would be destroyed with the level.
    GetTransform().SetParent(nullptr, true);
    // Comes last because it may destroy the object; no member may be touched after it.
    MyUtilites::ObjectPool::Unspawn(GetGameObject());
}

void Arrow::ShowParts(bool show) {
    if (Engine::GameObject* render = _renderObject.Get()) {
        render->SetActive(show);
    }
    if (Engine::GameObject* mark = _targetMark.Get()) {
        mark->SetActive(show && _target.Get() != nullptr);
    }
}

// Stricter than Awake: a collider that is set but solid is reported as well. _targetMark is left
// out because it is optional.
void Arrow::CheckData(Engine::DataCheck& check) const {
    const Engine::Collider* coll = _coll.Get();
    if (coll == nullptr) {
        check.Warning("_coll", "the arrow's trigger collider", "none (it strikes nothing)");
    } else if (!coll->IsTrigger()) {
        check.Warning("_coll", "a trigger collider", "a solid one");
    }
    if (_renderObject.Get() == nullptr) {
        check.Warning("_renderObject", "the arrow's visible body, hidden at its impact", "none");
    }
    if (_impactFX.Get() == nullptr) {
        check.Warning("_impactFX", "the particle effect of its impact on the road", "none");
    }
}

void Arrow::Reflect(Engine::TypeBuilder<Arrow>& type) {
    // The range matches the draw in Strike, where 0 spares everyone and 1 always kills.
    type.Field("_percentToKillHuman", &Arrow::_percentToKillHuman)
        .Range(0.0f, 1.0f)
        .Field("_speed", &Arrow::_speed)
        .Range(0.0f, 10.0f)
        .Field("_isDamage", &Arrow::_isDamage)
        .Field("_coll", &Arrow::_coll)
        .Field("_renderObject", &Arrow::_renderObject)
        .Field("_impactFX", &Arrow::_impactFX)
        .Field("_targetMark", &Arrow::_targetMark);
}

} // namespace Tavrel
