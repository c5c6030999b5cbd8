#pragma once
// HumanEnemyTower: the shooter on a tower column. Its health is a number of humans: the column is
// as tall as its health, each player member that runs into it costs one point (and dies of it,
// through `_oppositKill`) and lowers the column, and it dies one hit after its health reads 0. It
// shoots like an archer (HumanEnemyShooter), its arrows leaving TOWER_ARROW_HEIGHT − |column y|
// above its feet, so the lower the column, the lower they start.
//
// InitTower(count), from the spawner of a tower crowd: a fresh HealthSystem of `count`, reported
// through OnChangeHealthsEnemy (the label), then the column's height `_animationHeight`(count) and
// the base's scale `_animationBaseTower`(height), at once. A tower whose height would be below
// `_maxHeightWindow` hides its window and rewrites the last key of its height curve to
// (count, `_maxHeightWindow`): it starts at the window's height and sinks along the rest of the
// curve. Keys at or after the new last key's time are dropped with it, so the keys stay in order.
//
// Each hit (KillFight) takes a point: the label reads the new health, the column's target height
// follows the curve and the column eases there (`_speedTowerDown`), the column punches (a
// PunchScale on `_tower`; the label punches itself) and a light haptic pulse plays (`_vibroHit`). Below 0 the
// tower dies: `towerFX` stops, `towerDeadFX` (the debris) moves beside the crowd, which outlives it, and
// plays, the camera shakes and the member is killed (its crowd removes it and ends). The dead notification
// runs before the health-changed one of the same hit, so the label reads 0 again at death. A hit before
// InitTower only plays `towerFX`, which the first hit starts. "ALL_HUMAN_IN_CROWD_PALYER_DESTROY" (heard
// while enabled) stops `towerFX`.
//
// Missing parts or curves are the designer's to mend (--validate-data names them); at run time
// the tower copes: without `_tower` or with a height curve without keys the column holds still,
// without `_baseTower` or a base curve with keys the base keeps its scale, without `_windowTower`
// nothing is hidden; each says so once, naming the object and the field. Main thread only.
#include "engine/assets/IDataCheck.h"
#include "engine/assets/ReflectedData.h"
#include "engine/core/Curve.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "game/Flow/VibrationConfig.h"
#include "game/Foundation/EventArg.h"
#include "game/Track/HumanEnemyShooter.h"
#include "game/Track/OnHealthEventArgs.h"

#include <cstdint>
#include <memory>
#include <string_view>

namespace Engine {
class GameObject;
class ParticleSystem;
} // namespace Engine

namespace Tavrel {

class HealthSystem;

class HumanEnemyTower final : public HumanEnemyShooter, public Engine::IDataCheck {
public:
    /// Height over the member's feet from which a fully raised tower's arrows leave (units).
    static constexpr float TOWER_ARROW_HEIGHT = 6.0f;
    /// The loss kind of the player members that die on the tower (HazardLosses).
    static constexpr std::string_view LOSS_KIND = "tower";

    HumanEnemyTower();
    /// Copies the designer values; the health, the effects' state and the warnings start fresh.
    HumanEnemyTower(const HumanEnemyTower& other);
    ~HumanEnemyTower() override;

    /// Sets the tower's health to `countHeight` and raises the column to match (see above).
    void InitTower(int countHeight);
    /// A hit from a player member: one point of health (only `towerFX` before InitTower).
    void KillFight() override;
    /// "tower": a player member killed through `_oppositKill` died on the tower.
    std::string_view OppositKillLoss() const override { return LOSS_KIND; }

    /// The health InitTower gave (designer default 1 before it).
    int HealthTower() const { return _healthTower; }
    /// The health system, or nullptr before InitTower.
    const HealthSystem* GetHealthSystem() const { return _healthSystem.get(); }
    /// True once `towerFX` was started by a hit.
    bool IsFXPlay() const { return isFXPlay; }
    /// The local position the column eases toward.
    const Engine::Vector3& PositionYTower() const { return _positionYTower; }
    const Engine::Curve& AnimationHeight() const { return _animationHeight; }
    float MaxHeightWindow() const { return _maxHeightWindow; }
    Engine::GameObject* Tower() const { return _tower.Get(); }
    Engine::GameObject* WindowTower() const { return _windowTower.Get(); }

    /// Takes the column's current local position as its target, so nothing moves before InitTower.
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    /// Eases the column toward its target height.
    void Update() override;
    void CheckData(Engine::DataCheck& check) const override;

    static void Reflect(Engine::TypeBuilder<HumanEnemyTower>& type);

protected:
    /// (0, TOWER_ARROW_HEIGHT − |local y of `_tower`|, 0).
    Engine::Vector3 ArrowOffset() const override;

private:
    // Bits of `_warned`: each missing part or curve is reported once.
    enum Warned : uint8_t {
        WARNED_TOWER = 1,
        WARNED_BASE = 2,
        WARNED_WINDOW = 4,
        WARNED_HEIGHT_CURVE = 8,
        WARNED_BASE_CURVE = 16,
    };

    void OnHealthChanged(const OnHealthEventArgs& args);
    void OnDead();
    void OnPlayerCrowdDestroyed(const EventArg& data);

    /// The column's local y for a health: the height curve, or the column's current y without
    /// keys (it holds still; one warning).
    float HeightFor(int health);
    /// Hides the window below `_maxHeightWindow`.
    void HideWindowBelow(float y);
    /// The base's scale for a column height (nothing without a base or base curve keys).
    void ScaleBase(float y);
    /// The rewrite of a short tower's last height key to (countHeight, `_maxHeightWindow`).
    void RewriteLastHeightKey(int countHeight);
    void PlayTowerFX();
    void StopTowerFX();
    /// True (and one warning, the first time) when `part` is unset.
    bool Missing(const Engine::GameObject* part, Warned bit, std::string_view field);

    Engine::Ref<Engine::GameObject> _tower;
    Engine::Ref<Engine::GameObject> _baseTower;
    Engine::Ref<Engine::GameObject> _windowTower;
    Engine::Curve _animationHeight;
    Engine::Curve _animationBaseTower;
    float _speedTowerDown = 10.0f;
    int _healthTower = 1;
    float _maxHeightWindow = -3.0f;
    Engine::Ref<Engine::ParticleSystem> towerFX;
    Engine::Ref<Engine::ParticleSystem> towerDeadFX;
    // Readability: what a lost point and the fall feel like (all optional).
    Engine::DataRef<VibrationConfig> _vibroHit; // haptic pulse on every point lost
    float _shakeAmplitude = 0.25f;              // camera shake at death, units
    float _shakeDuration = 0.35f;               // seconds

    std::unique_ptr<HealthSystem> _healthSystem;
    bool isFXPlay = false;
    Engine::Vector3 _positionYTower{0.0f};
    int _tallyIndex = -1;
    uint8_t _warned = 0;
};

} // namespace Tavrel
