/*
 * Runs the boss fight from saved health to death. Start settles the health, contact with a player
 * member leads to StartFight, and from then on HitEvent drives the swings: GatherHumans fills a
 * queue, the swing consumes it from the front, and Throw finishes each thrown member later. The
 * queue `_humanCollision` and the set `_humTouchedBoss` work as a pair: the set remembers who was
 * queued, so nobody is queued twice. Health reaching 0 in a swing only triggers FinalBlow;
 * KillBoss is a separate call, and its DeadPuffs reuses the pair after clearing both.
 */
#include "game/Finale/Boss.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/VectorMath.h"
#include "engine/core/WaitForSeconds.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/ConstantForce.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "game/Crowd/Crowd.h"
#include "game/Crowd/CrowdLayers.h"
#include "game/Crowd/HumanReflect.h"
#include "game/Finale/BossEquipment.h"
#include "game/Finale/CrowdFightBoss.h"
#include "game/Finale/HpPanel.h"
#include "game/Flow/GameConfig.h"
#include "game/Flow/GameManager.h"
#include "game/Flow/GameTimeManager.h"
#include "game/Foundation/EventListener.h"
#include "game/Foundation/EventManager.h"
#include "game/Foundation/GameEventType.h"
#include "game/Foundation/Saves.h"
#include "game/Store/UpgradeIncome.h"

#include <algorithm>
#include <cmath>

namespace Tavrel {

using Modules::Saves::Saves;

namespace {

constexpr int PROBE_CAPACITY = 256;

int NotPlayerCrowdLayer() {
    return Engine::Layers::NameToLayer("NOT_PLAYER_CROWD").value_or(0);
}

Engine::Vector3 PuffScatter() {
    return Engine::Vector3(
        Engine::Random::Range(-Boss::RANDOM_POSITION_PUFF_FX, Boss::RANDOM_POSITION_PUFF_FX), 0.0f,
        Engine::Random::Range(-Boss::RANDOM_POSITION_PUFF_FX, Boss::RANDOM_POSITION_PUFF_FX));
}

} // namespace

// Written by hand so that health, queue, crowd, callback and overrides keep their default
// initialisers in the copy. A new designer field must be added to this list as well as to Reflect,
// or copies silently lose its value.
Boss::Boss(const Boss& other)
    : Human(other), _overlapRadiusHit(other._overlapRadiusHit), _minKillPerHit(other._minKillPerHit),
      _countPercentKillFromCrowd(other._countPercentKillFromCrowd),
      _countMinDropFall(other._countMinDropFall), _countMaxDropFall(other._countMaxDropFall),
      _collForDead(other._collForDead), _vibroDamage(other._vibroDamage), _equip(other._equip),
      _slowMotionScale(other._slowMotionScale) {}

void Boss::Reflect(Engine::TypeBuilder<Boss>& type) {
    ReflectHuman(type);
    type.Field("_overlapRadiusHit", &Boss::_overlapRadiusHit)
        .Range(0.0f, 100.0f)
        .Field("_minKillPerHit", &Boss::_minKillPerHit)
        .Range(0, 1000)
        .Field("_countPercentKillFromCrowd", &Boss::_countPercentKillFromCrowd)
        .Range(0.0f, 1.0f)
        .Field("_countMinDropFall", &Boss::_countMinDropFall)
        .Range(0, 1000)
        .Field("_countMaxDropFall", &Boss::_countMaxDropFall)
        .Range(0, 1000)
        .Field("_collForDead", &Boss::_collForDead)
        .Field("_vibroDamage", &Boss::_vibroDamage)
        .Field("_equip", &Boss::_equip)
        .Field("_slowMotionScale", &Boss::_slowMotionScale)
        .Range(0.05f, 1.0f);
    type.Method("HitEvent", &Boss::HitEvent);
}

int32_t Boss::FreshHp(float curveValue, int32_t levelsWon) {
    // The range is tested while the value is still a float, because casting one that int32_t can't
    // hold is undefined. NaN and infinity become 0 first. So 12.9 gives 12, 0.6 gives 1 with a
    // warning, and 250000 gives 100000 with a warning.
    const float whole = std::isfinite(curveValue) ? std::trunc(curveValue) : 0.0f;
    if (whole < 1.0f || whole > static_cast<float>(MAX_HP)) {
        const int32_t used = whole > static_cast<float>(MAX_HP) ? MAX_HP : 1;
        Engine::Log::Warning(
            "data:config/tuning: /_bossHP gives {} at {} levels won; a boss needs 1 to {} health, "
            "using {}",
            curveValue, levelsWon, MAX_HP, used);
        return used;
    }
    return static_cast<int32_t>(whole);
}

Crowd* Boss::OppositeCrowd() const {
    return _oppositeCrowd.Get();
}

// The kinematic flag is itself the record that the fight has begun; there is no separate bool.
// Anything else that makes this body kinematic would keep OnCollisionEnter from starting the
// fight.
bool Boss::Fighting() const {
    const Engine::Rigidbody* rb = Rb();
    return rb != nullptr && rb->IsKinematic();
}

void Boss::Awake() {
    Human::Awake();
    _overlap.reserve(PROBE_CAPACITY);
    // Raising the maximum to the minimum makes the draw in HitEvent give exactly the minimum: 4
    // and 2 become 4 and 4, so up to 4 are thrown.
    if (_countMaxDropFall < _countMinDropFall) {
        Engine::Log::Warning("Boss '{}': _countMaxDropFall {} is below _countMinDropFall {}; using {}",
                             GetName(), _countMaxDropFall, _countMinDropFall, _countMinDropFall);
        _countMaxDropFall = _countMinDropFall;
    }
}

void Boss::OnEnable() {
    EventManager::StartListening(GameEventType::ALL_HUMAN_IN_CROWD_PALYER_DESTROY,
                                 EventListener::Of<&Boss::OnPlayerCrowdDestroyed>(this));
}

void Boss::OnDisable() {
    EventManager::StopListening(GameEventType::ALL_HUMAN_IN_CROWD_PALYER_DESTROY,
                                EventListener::Of<&Boss::OnPlayerCrowdDestroyed>(this));
}

void Boss::Start() {
    const int32_t last = Saves::LastHPBoss().Value();
    // Zero or less means no fight is left to resume. Both saved values then start equal, which is
    // a full bar.
    if (last <= 0) {
        const int32_t won = Saves::LevelCompleteSum().Value();
        _hp = _freshHpOverride ? std::clamp(*_freshHpOverride, 1, MAX_HP)
                               : FreshHp(GameConfig::BossHP().Evaluate(static_cast<float>(won)), won);
        Saves::StartHPBoss().SetValue(_hp);
        Saves::LastHPBoss().SetValue(_hp);
        if (BossEquipment* equip = _equip.Get()) {
            if (_freshEquipOverride) {
                Saves::LastBossDataEquip().SetValue(*_freshEquipOverride);
                equip->LoadEqupments();
            } else {
                equip->GenerateRandomEquipments();
            }
        }
    } else {
        _hp = std::min(last, MAX_HP);
        if (_hp != last) {
            // A damaged save: the boss resumes at the most health a boss may have, and says so.
            Engine::Log::Warning(
                "Boss '{}': the saved LAST_HP_BOSS {} is above the most a boss may have; using {}", GetName(),
                last, _hp);
            Saves::LastHPBoss().SetValue(_hp);
        }
        // Checked after the cap, against the health in use. A start of 80 with 30 left is kept,
        // while a start of 0 with 40 left becomes 40.
        const int32_t start = Saves::StartHPBoss().Value();
        if (start <= 0 || start < _hp) {
            Engine::Log::Warning(
                "Boss '{}': the saved START_HP_BOSS {} is not at least LAST_HP_BOSS {} (a damaged "
                "save); using {}",
                GetName(), start, _hp, _hp);
            Saves::StartHPBoss().SetValue(_hp);
        }
        if (BossEquipment* equip = _equip.Get()) {
            equip->LoadEqupments();
        }
    }
    _onChangeCountHp.Invoke(_hp);
    _hpPanel = Engine::Ref<HpPanel>(GetGameObject().GetComponentInChildren<HpPanel>(true));
}

void Boss::OnCollisionEnter(const Engine::Collision& collision) {
    Engine::GameObject& other = collision.GetGameObject();
    if (other.GetLayer() != CrowdLayers::Player() || MarkForDestroy()) {
        return;
    }
    Human* member = HumanOn(other);
    if (member == nullptr) {
        return;
    }
    const Engine::Transform& at = member->GetTransform();
    for (int i = 0; i < 2; ++i) {
        PuffFx(at.GetPosition() + at.GetForward() * OFFSET_FORWARD_POSITION_PUFF_FX + PuffScatter() +
               Engine::Vector3(0.0f, OFFSET_UP_POSITION_PUFF_FX, 0.0f));
    }
    if (!Fighting()) {
        if (Crowd* opposite = member->GetCrowd()) {
            StartFight(*opposite);
        }
    }
}

void Boss::StartFight(Crowd& opposite) {
    // Set before Attack, because HitEvent and GatherHumans do nothing while this ref is empty.
    _oppositeCrowd = Engine::Ref<Crowd>(&opposite);
    if (Engine::Rigidbody* rb = Rb()) {
        rb->SetIsKinematic(true);
    }
    Attack();
    const Engine::Transform* parent = GetTransform().GetParent();
    if (CrowdFightBoss* fight = parent != nullptr
                                    ? parent->GetGameObject().GetComponentInParent<CrowdFightBoss>(true)
                                    : nullptr) {
        fight->Init(&opposite);
    }
    GameManager::SetCashCouins(UpgradeIncome::ApplayUpgradeIncome(GameConfig::EarneToWinWithoutBoss()));
}

bool Boss::Takeable(const Human* human) const {
    return human != nullptr && human != this && !human->MarkForDestroy();
}

void Boss::GatherHumans() {
    const Crowd* opposite = _oppositeCrowd.Get();
    if (!Engine::PhysicsWorld::HasCurrent() || opposite == nullptr) {
        return;
    }
    const int player = CrowdLayers::Player();
    if (player < 0) {
        return;
    }
    _overlap.clear();
    Engine::Physics::OverlapSphere(GetTransform().GetPosition(), _overlapRadiusHit, _overlap, 1u << player);
    const bool lastOne = opposite->CountHuman() == 1;
    for (const Engine::Collider* collider : _overlap) {
        Human* human = collider->GetGameObject().GetComponentInParent<Human>(true);
        // The carrier is skipped before the set is touched, so passing over him now doesn't bar
        // him later, when he is the last one.
        if (!Takeable(human) || (human->ILead() && !lastOne)) {
            continue;
        }
        const Engine::Ref<Human> ref(human);
        // One member may own several colliders in the sphere, and may still be in reach at later
        // swings. insert reports true only the first time, so he is queued once.
        if (_humTouchedBoss.insert(ref).second) {
            _humanCollision.push_back(ref);
        }
    }
}

void Boss::HitEvent() {
    Crowd* opposite = _oppositeCrowd.Get();
    if (MarkForDestroy() || opposite == nullptr || opposite->DidAllDestroy() || opposite->CountHuman() == 0) {
        return;
    }
    GatherHumans();
    // The share is cut to a whole number: 2 + int(0.1 x 35) takes 5 from a crowd of 35. The count
    // is read before anyone is taken, so deaths during the loop don't shrink it.
    int take = _minKillPerHit +
               static_cast<int>(_countPercentKillFromCrowd * static_cast<float>(opposite->CountHuman()));
    int drop = Engine::Random::Range(_countMinDropFall, _countMaxDropFall); // min when max <= min, no draw
    const int32_t before = _hp;
    const Engine::Vector3 own = GetTransform().GetPosition();
    size_t next = 0;
    // Ends when the quota or the queue runs out. Members skipped as no longer takeable use up a
    // queue entry but no quota, and cost no health.
    while (take > 0 && next < _humanCollision.size()) {
        Human* member = _humanCollision[next++].Get();
        // Gathered on an earlier swing: it may have died or been destroyed since.
        if (!Takeable(member)) {
            continue;
        }
        member->HitFXBoss();
        if (drop <= 0) {
            member->DieFallen(); // marked, "I_READY_SELFDESTROY": its crowd removes it
        } else {
            const Engine::Vector3 away =
                Engine::VectorMath::Normalize(member->GetTransform().GetPosition() - own);
            const float r = Engine::Random::Range(0.9f, 1.1f);
            StartRoutine(
                Throw(Engine::Ref<Human>(member), r * COEFF_DROP_FROM_BOSS * away + FORCE_UP_DROP_FROM_BOSS));
            --drop;
        }
        // Paid now, even for a member whose throw is still waiting. It may pass below 0: 3 health
        // and 5 taken leaves -2.
        --_hp;
        --take;
    }
    // Drops only the entries looked at. The rest must stay queued for the next swing, since the
    // set would keep GatherHumans from adding them again.
    _humanCollision.erase(_humanCollision.begin(),
                          _humanCollision.begin() + static_cast<std::ptrdiff_t>(next));
    if (_hp != before) {
        Saves::LastHPBoss().SetValue(_hp);
    }
    _onChangeCountHp.Invoke(_hp);
    if (Crowd* crowd = _oppositeCrowd.Get()) {
        // Only the members round the boss: the push grows with the distance, and the stragglers
        // far off, pushed at every swing, flew off without bound.
        crowd->PushFrom(own, FORCE_DROP_AWAY, KNOCK_BACK_REACH * _overlapRadiusHit);
    }
    if (const VibrationConfig* vibration = _vibroDamage.Get()) {
        vibration->Vibrate();
    }
    // True only for the swing that crosses from above 0, so later swings on an undrained bar don't
    // repeat the slow motion.
    if (before > 0 && _hp <= 0) {
        FinalBlow();
    }
}

Engine::Routine Boss::Throw(Engine::Ref<Human> member, Engine::Vector3 force) {
    // The member is held by ref and checked after the wait, since he may die or be destroyed
    // within it. The parameters are taken by value because references could dangle once the
    // routine is suspended.
    co_await Engine::WaitForSeconds(Engine::Random::Range(0.0f, RANDOM_DELAY_DROP));
    Human* human = member.Get();
    if (human == nullptr || human->MarkForDestroy()) {
        co_return;
    }
    // Colliders off the player layer no longer match the mask of the boss's sphere query.
    human->SetLayerColliders(NotPlayerCrowdLayer());
    if (Engine::ConstantForce* constant = human->GetGameObject().GetComponent<Engine::ConstantForce>()) {
        constant->SetEnabled(true);
    }
    if (Crowd* crowd = _oppositeCrowd.Get()) {
        crowd->DropAway(*human, force);
    } else {
        human->PhysicsDrop(force);
    }
}

void Boss::FinalBlow() {
    EventManager::EmitEvent(GameEventType::CAMERA_NEW_STATE, EventArg(CAMERA_FINAL_BLOW));
    if (GameTimeManager* time = GameTimeManager::Instance()) {
        // The return to normal speed is chained as the callback. It looks the manager up again, as
        // the one found now may be gone by then, and starts from the time scale of that moment.
        time->ShootShangeTime(Engine::Time::TimeScale(), _slowMotionScale, [] {
            if (GameTimeManager* back = GameTimeManager::Instance()) {
                back->ShootShangeTime(Engine::Time::TimeScale(), 1.0f, nullptr);
            }
        });
    }
}

void Boss::KillFight() {
    if (_hpPanel.Get() == nullptr && _hp <= 0) {
        KillBoss();
    }
}

void Boss::KillBoss() {
    if (_startedCorPuff) {
        return;
    }
    // Named with its base, since the plain call would land in this class's override.
    Human::KillFight();
    if (Engine::Collider* collider = CollInUse()) {
        collider->SetEnabled(true);
    }
    _startedCorPuff = true;
    StartRoutine(DeadPuffs());
    if (Engine::CapsuleCollider* capsule = Capsule()) {
        capsule->SetRadius(COLLIDER_AFTER_DEAD);
    }
    if (Engine::Collider* dead = _collForDead.Get()) {
        dead->SetEnabled(true);
    }
    GameManager::SetCashCouins(UpgradeIncome::ApplayUpgradeIncome(GameConfig::EarnedToWinWithBoss()));
}

Engine::Routine Boss::DeadPuffs() {
    // Emptied so that members already dealt with or left in the queue can be gathered afresh
    // around the body.
    _humTouchedBoss.clear();
    _humanCollision.clear();
    GatherHumans();
    int countdown = COUNT_SPAWN_DEAD_PUFF;
    const Engine::WaitForSeconds tick(TIME_TICK_SPAWN_DEAD_PUFF);
    // The countdown goes 20, 17, ... 2, -1: at most 7 ticks of 3 puffs, 21 in all, with 0.2
    // seconds between ticks.
    while (!_humanCollision.empty() && countdown > 0) {
        for (int i = 0; i < COUNT_SPAWN_DEAD_PUFF_PER_TICK && !_humanCollision.empty(); ++i) {
            const Human* member = _humanCollision.front().Get();
            if (member == nullptr) {
                Engine::Log::Info("FakeSpamPuff a member was destroyed before its puff");
                _humanCollision.erase(_humanCollision.begin());
                break;
            }
            const Engine::Transform& at = member->GetTransform();
            PuffFx(at.GetPosition() + at.GetForward() + PuffScatter() +
                   Engine::Vector3(0.0f, OFFSET_UP_POSITION_PUFF_FX, 0.0f));
            _humanCollision.erase(_humanCollision.begin());
            // Refilled from those still in reach, so a few survivors puff again and again until
            // the countdown ends. The set must be cleared first, or none of them would be
            // accepted.
            if (_humanCollision.empty()) {
                _humTouchedBoss.clear();
                GatherHumans();
            }
        }
        countdown -= COUNT_SPAWN_DEAD_PUFF_PER_TICK;
        co_await tick;
    }
}

void Boss::OnPlayerCrowdDestroyed(const EventArg& /*data*/) {
    // The bar stops with the player's crowd, so a boss at 0 or below would stay alive: keep it
    // one point above death for the retry.
    if (!MarkForDestroy() && _hp <= 0) {
        _hp = 1;
        Saves::LastHPBoss().SetValue(1);
    }
}

} // namespace Tavrel
