/*
 * Turns hits into a sinking column. InitTower creates the HealthSystem and binds OnHealthChanged
 * and OnDead to it, so KillFight only has to call Damage and the rest follows inside that call.
 * OnHealthChanged updates the label, the window, the base and the target height in
 * _positionYTower, and Update moves the column there over later frames. OnDead sets off the debris
 * and the shake, then kills the member. Before InitTower there is no HealthSystem, and a hit costs
 * nothing.
 */
#include "game/Track/HumanEnemyTower.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "game/Camera/CameraShake.h"
#include "game/Crowd/Crowd.h"
#include "game/Foundation/EventListener.h"
#include "game/Foundation/EventManager.h"
#include "game/Foundation/GameEventType.h"
#include "game/Track/HealthSystem.h"
#include "game/Track/PunchScale.h"
#include "game/Track/ShooterReflect.h"
#include "game/Track/ShooterTally.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

namespace Tavrel {
namespace {

using HealthListener = Engine::Listener<const OnHealthEventArgs&>;
using DeadListener = Engine::Listener<>;

} // namespace

HumanEnemyTower::HumanEnemyTower() = default;

// _healthSystem is not copied, so a copy takes no damage until its own InitTower. The height curve
// is copied as it stands, including a last key that RewriteLastHeightKey has moved.
HumanEnemyTower::HumanEnemyTower(const HumanEnemyTower& other)
    : HumanEnemyShooter(other), _tower(other._tower), _baseTower(other._baseTower),
      _windowTower(other._windowTower), _animationHeight(other._animationHeight),
      _animationBaseTower(other._animationBaseTower), _speedTowerDown(other._speedTowerDown),
      _healthTower(other._healthTower), _maxHeightWindow(other._maxHeightWindow), towerFX(other.towerFX),
      towerDeadFX(other.towerDeadFX), _vibroHit(other._vibroHit), _shakeAmplitude(other._shakeAmplitude),
      _shakeDuration(other._shakeDuration) {}

// Defined here because the unique_ptr needs the complete HealthSystem, which the header only
// declares.
HumanEnemyTower::~HumanEnemyTower() = default;

void HumanEnemyTower::Awake() {
    HumanEnemyShooter::Awake();
    if (const Engine::GameObject* tower = _tower.Get()) {
        _positionYTower = tower->GetTransform().GetLocalPosition();
    }
}

void HumanEnemyTower::OnEnable() {
    HumanEnemyShooter::OnEnable();
    EventManager::StartListening(GameEventType::ALL_HUMAN_IN_CROWD_PALYER_DESTROY,
                                 EventListener::Of<&HumanEnemyTower::OnPlayerCrowdDestroyed>(this));
}

// Mirrors OnEnable in reverse: the same listener is removed first, then the base class is
// disabled.
void HumanEnemyTower::OnDisable() {
    EventManager::StopListening(GameEventType::ALL_HUMAN_IN_CROWD_PALYER_DESTROY,
                                EventListener::Of<&HumanEnemyTower::OnPlayerCrowdDestroyed>(this));
    HumanEnemyShooter::OnDisable();
}

void HumanEnemyTower::Update() {
    Engine::GameObject* tower = _tower.Get();
    if (tower == nullptr) {
        return;
    }
    Engine::Transform& column = tower->GetTransform();
    const Engine::Vector3 local = column.GetLocalPosition();
    if (local == _positionYTower) {
        return;
    }
    // The share is of the distance left, so the column slows as it nears the target. At speed 10 a
    // frame of 0.02 s covers 0.2 of it: from −3 toward −4 the column moves to −3.2. A frame of
    // 0.25 s would give 2.5; the clamp makes that 1, so the column lands on the target instead of
    // overshooting.
    const float share = std::clamp(Engine::Time::DeltaTime() * _speedTowerDown, 0.0f, 1.0f);
    column.SetLocalPosition(local + (_positionYTower - local) * share);
}

void HumanEnemyTower::InitTower(int countHeight) {
    _healthTower = countHeight;
    _healthSystem = std::make_unique<HealthSystem>(countHeight);
    // The constructor notifies no one and the listeners are bound only below, so the label is told
    // the starting health directly.
    OnChangeHealthsEnemy.Invoke(_healthTower);
    _healthSystem->OnHealthChanged.Add(HealthListener::Of<&HumanEnemyTower::OnHealthChanged>(this));
    _healthSystem->OnDead.Add(DeadListener::Of<&HumanEnemyTower::OnDead>(this));
    if (ShooterTally* tally = ShooterTally::Of(GetGameObject())) {
        // The index is kept so that each later TowerHit is counted for this tower.
        _tallyIndex = tally->TowerStarted(GetGameObject().GetName(), countHeight);
    }

    float y = HeightFor(countHeight);
    // With _maxHeightWindow −3 and a curve that gives −4 for a count of 5, the window is hidden,
    // the last key becomes (5, −3) and the second HeightFor returns −3. The window must be hidden
    // from the first y, because the second is no longer below the limit.
    if (y < _maxHeightWindow) {
        HideWindowBelow(y);
        RewriteLastHeightKey(countHeight);
        y = HeightFor(countHeight);
    }
    // Done before the column is checked, so a tower without _tower still gets its base scaled.
    ScaleBase(y);
    Engine::GameObject* tower = _tower.Get();
    if (Missing(tower, WARNED_TOWER, "_tower")) {
        return;
    }
    Engine::Vector3 position = tower->GetTransform().GetLocalPosition();
    position.y = y;
    tower->GetTransform().SetLocalPosition(position);
    // The target equals the position just set, so Update has nothing to ease until the first hit.
    _positionYTower = position;
}

void HumanEnemyTower::KillFight() {
    // A tower that fell takes no more hits (as a member marked to die is never traded again).
    if (MarkForDestroy()) {
        return;
    }
    if (HealthSystem* health = _healthSystem.get()) {
        if (ShooterTally* tally = ShooterTally::Of(GetGameObject())) {
            tally->TowerHit(_tallyIndex);
        }
        // A hit is a trade for the crowd's fight watch, though no member leaves the tower's crowd.
        if (Crowd* crowd = GetCrowd()) {
            crowd->NoteTrade();
        }
        // After InitTower(2) the hits leave 1, then 0, and the third reaches −1 and runs OnDead
        // before this call returns.
        health->Damage(1);
        // Asked again because Damage may have just killed the tower: the fatal hit gives no punch
        // and no pulse, and does not start towerFX.
        if (!MarkForDestroy()) {
            if (Engine::GameObject* tower = _tower.Get()) {
                if (PunchScale* punch = tower->GetComponent<PunchScale>()) {
                    punch->Punch();
                }
            }
            if (const VibrationConfig* vibration = _vibroHit.Get()) {
                vibration->Vibrate();
            }
        }
    }
    if (!isFXPlay && !MarkForDestroy()) {
        // Never cleared again, not even by StopTowerFX, so an effect that was stopped is not
        // restarted by later hits.
        isFXPlay = true;
        PlayTowerFX();
    }
}

void HumanEnemyTower::OnHealthChanged(const OnHealthEventArgs& args) {
    OnChangeHealthsEnemy.Invoke(args.healthEnemy);
    const float y = HeightFor(args.healthEnemy);
    HideWindowBelow(y);
    ScaleBase(y);
    if (const Engine::GameObject* tower = _tower.Get()) {
        const Engine::Vector3 current = tower->GetTransform().GetLocalPosition();
        // Only the target changes here. x and z come from the column itself, so Update eases along
        // y alone.
        _positionYTower = Engine::Vector3(current.x, y, current.z);
    }
}

void HumanEnemyTower::OnDead() {
    // Keeps the debris, the shake and Kill from running twice for one tower.
    if (MarkForDestroy()) {
        return;
    }
    StopTowerFX();
    if (Engine::ParticleSystem* debris = towerDeadFX.Get()) {
        Crowd* crowd = GetCrowd();
        // The debris goes to the crowd's parent because the crowd ends with its member. A tower
        // without a crowd uses its own parent.
        Engine::Transform* beside =
            crowd != nullptr ? crowd->GetTransform().GetParent() : GetTransform().GetParent();
        debris->GetTransform().SetParent(beside, true);
        debris->Clear();
        debris->Play();
    }
    CameraShake::ShakeMain(_shakeAmplitude, _shakeDuration);
    // Kill comes last, once the debris has left the tower. Damage still has to zero the health and
    // notify OnHealthChanged after this returns, so the tower and its HealthSystem must not be
    // freed inside this call.
    Kill();
}

void HumanEnemyTower::OnPlayerCrowdDestroyed(const EventArg& /*data*/) {
    StopTowerFX();
}

Engine::Vector3 HumanEnemyTower::ArrowOffset() const {
    const Engine::GameObject* tower = _tower.Get();
    const float y = tower != nullptr ? tower->GetTransform().GetLocalPosition().y : 0.0f;
    // A column at y 0 shoots from 6 units up, one at −2 from 4. The sign of y makes no difference:
    // 2 also gives 4.
    return Engine::Vector3(0.0f, TOWER_ARROW_HEIGHT - std::abs(y), 0.0f);
}

float HumanEnemyTower::HeightFor(int health) {
    if (_animationHeight.KeyCount() == 0) {
        if ((_warned & WARNED_HEIGHT_CURVE) == 0) {
            _warned |= WARNED_HEIGHT_CURVE;
            Engine::Log::Warning(
                "HumanEnemyTower on '{}': _animationHeight has no keys; the column holds still",
                GetGameObject().GetName());
        }
        const Engine::GameObject* tower = _tower.Get();
        // Returning the present y makes it the new target too, so callers need no special case for
        // an empty curve.
        return tower != nullptr ? tower->GetTransform().GetLocalPosition().y : 0.0f;
    }
    // The curve's time axis is health in points, not seconds.
    return _animationHeight.Evaluate(static_cast<float>(health));
}

// A height equal to the limit keeps the window: with −3, a y of −3 leaves it and −3.1 hides it.
// Nothing in this class shows it again, so hiding is final, and repeated calls at lower heights do
// no harm.
void HumanEnemyTower::HideWindowBelow(float y) {
    if (y >= _maxHeightWindow) {
        return;
    }
    Engine::GameObject* window = _windowTower.Get();
    if (!Missing(window, WARNED_WINDOW, "_windowTower")) {
        window->SetActive(false);
    }
}

void HumanEnemyTower::ScaleBase(float y) {
    Engine::GameObject* base = _baseTower.Get();
    if (Missing(base, WARNED_BASE, "_baseTower")) {
        return;
    }
    if (_animationBaseTower.KeyCount() == 0) {
        if ((_warned & WARNED_BASE_CURVE) == 0) {
            _warned |= WARNED_BASE_CURVE;
            Engine::Log::Warning(
                "HumanEnemyTower on '{}': _animationBaseTower has no keys; the base keeps its scale",
                GetGameObject().GetName());
        }
        return;
    }
    // The curve is read by column height, not by health, and its one value scales all three axes.
    const float s = _animationBaseTower.Evaluate(y);
    base->GetTransform().SetLocalScale(Engine::Vector3(s));
}

// Take keys at 0, 4 and 10, a limit of −3 and a count of 5: the keys at 0 and 4 stay, the one at
// 10 goes and (5, −3) ends the curve. With a count of 3 the key at 4 goes as well. If no earlier
// key is left, the curve is the single new key.
void HumanEnemyTower::RewriteLastHeightKey(int countHeight) {
    const std::vector<Engine::Keyframe>& keys = _animationHeight.Keys();
    if (keys.empty()) {
        return; // HeightFor has said so; there is no last key to rewrite
    }
    // The last key moves to (countHeight, _maxHeightWindow). Every other key at or after that time
    // goes: left in, it would stand after the new last key (the curve would rise again past it).
    const float time = static_cast<float>(countHeight);
    // Built apart from the curve, because `keys` refers to the curve's own list, which SetKeys
    // replaces.
    std::vector<Engine::KeyframeDef> rewritten;
    rewritten.reserve(keys.size());
    // Stops one short: the old last key is never copied, whatever its time.
    for (size_t i = 0; i + 1 < keys.size(); ++i) {
        const Engine::Keyframe& key = keys[i];
        if (key.time < time) {
            rewritten.emplace_back(key.time, key.value, key.inTangent, key.outTangent);
        }
    }
    // The segment into the new last key is new: both of its tangents follow the linear rule.
    if (!rewritten.empty()) {
        rewritten.back().outTangent = std::nullopt;
    }
    rewritten.emplace_back(time, _maxHeightWindow);
    _animationHeight.SetKeys(rewritten);
}

void HumanEnemyTower::PlayTowerFX() {
    if (Engine::ParticleSystem* fx = towerFX.Get()) {
        // Drops particles left from an earlier run, so the effect starts from nothing.
        fx->Clear();
        fx->Play();
    }
}

void HumanEnemyTower::StopTowerFX() {
    if (Engine::ParticleSystem* fx = towerFX.Get()) {
        fx->Stop();
    }
}

// The answer is the same on every call; only the warning is limited to one per bit. Bits add up in
// _warned: a missing column and window give 1 | 4 = 5, and each is still reported once.
bool HumanEnemyTower::Missing(const Engine::GameObject* part, Warned bit, std::string_view field) {
    if (part != nullptr) {
        return false;
    }
    if ((_warned & bit) == 0) {
        _warned = static_cast<uint8_t>(_warned | bit);
        Engine::Log::Warning("HumanEnemyTower on '{}': {} is not set; that part holds still",
                             GetGameObject().GetName(), field);
    }
    return true;
}

// Covers the same three parts and two curves as the Warned bits, so a new required part belongs in
// both. It leaves _warned alone, and the effects and the vibration are optional and go
// unmentioned.
void HumanEnemyTower::CheckData(Engine::DataCheck& check) const {
    if (_tower.Get() == nullptr) {
        check.Warning("_tower", "the column, whose local y is the tower's height",
                      "none (the column holds still)");
    }
    if (_baseTower.Get() == nullptr) {
        check.Warning("_baseTower", "the base, scaled with the height", "none");
    }
    if (_windowTower.Get() == nullptr) {
        check.Warning("_windowTower", "the top part hidden once the column is low", "none");
    }
    if (_animationHeight.KeyCount() == 0) {
        check.Warning("_animationHeight", "keys from health to the column's local y",
                      "no keys (the column holds still)");
    }
    if (_animationBaseTower.KeyCount() == 0) {
        check.Warning("_animationBaseTower", "keys from the column's local y to the base's scale",
                      "no keys (the base keeps its scale)");
    }
}

void HumanEnemyTower::Reflect(Engine::TypeBuilder<HumanEnemyTower>& type) {
    // Brings in the fields shared with the archer; the tower's own follow. Each Range limits the
    // Field just before it, so a new Field must not be put between the two. The limits belong to
    // the reflected fields: InitTower takes its count without checking it against them.
    ReflectShooter(type);
    type.Field("_tower", &HumanEnemyTower::_tower)
        .Field("_baseTower", &HumanEnemyTower::_baseTower)
        .Field("_windowTower", &HumanEnemyTower::_windowTower)
        .Field("_animationHeight", &HumanEnemyTower::_animationHeight)
        .Field("_animationBaseTower", &HumanEnemyTower::_animationBaseTower)
        .Field("_speedTowerDown", &HumanEnemyTower::_speedTowerDown)
        .Range(0.0f, 1000.0f)
        .Field("_healthTower", &HumanEnemyTower::_healthTower)
        .Range(0, 100000)
        .Field("_maxHeightWindow", &HumanEnemyTower::_maxHeightWindow)
        .Range(-1000.0f, 1000.0f)
        .Field("towerFX", &HumanEnemyTower::towerFX)
        .Field("towerDeadFX", &HumanEnemyTower::towerDeadFX)
        .Field("_vibroHit", &HumanEnemyTower::_vibroHit)
        .Field("_shakeAmplitude", &HumanEnemyTower::_shakeAmplitude)
        .Range(0.0f, 5.0f)
        .Field("_shakeDuration", &HumanEnemyTower::_shakeDuration)
        .Range(0.0f, 5.0f);
}

} // namespace Tavrel
