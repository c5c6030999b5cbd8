#pragma once
// Boss: the figure at the end of a boss level, one large member of a crowd of its own. Its health
// is counted in humans: every member of the player's crowd its swings take costs it one point.
//
// Creation (Start): a fresh boss (LastHPBoss <= 0) takes the integer part of the tuning's BossHP
// curve at the levels won (at least 1: a boss of 0 would never die) and new equipment; a boss
// whose last fight was lost resumes LastHPBoss with the same equipment. StartHPBoss below 1 or
// below LastHPBoss is a damaged save: it is set to LastHPBoss with a warning, so the bar drains.
//
// The fight: the first player member to touch it makes the boss kinematic, starts its "Fight"
// animation, moves the player's crowd up (CrowdFightBoss) and sets the level's coins to the reward
// for losing from here on. The animation calls HitEvent at each blow (a swing): members within
// `_overlapRadiusHit` are gathered; `_minKillPerHit` + `_countPercentKillFromCrowd` x the crowd's
// count of them are taken, the first d (drawn from `_countMinDropFall` to `_countMaxDropFall` - 1)
// thrown off the arena, the rest killed where they stand; each taken costs a health point; the
// members round it (within 1.5 times the reach) are knocked back. Only members that still exist and are not
// marked to die are taken; a dead boss or a gone player's crowd takes nobody. LastHPBoss is written once per
// swing. The banner carrier is taken only when it is the last member.
//
// Death: the health bar (HpPanel) calls KillBoss when it has drained to 0; the last swing slows
// time and pulls the camera in. A fight lost with health at or below 0 (the bar had not drained)
// stores LastHPBoss = 1, so the retry resumes this boss rather than a fresh one.
//
// Main thread only; contact handlers run inside the physics step.
#include "engine/assets/ReflectedData.h"
#include "engine/core/Callback.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/TypeBuilder.h"
#include "game/Crowd/Human.h"
#include "game/Flow/VibrationConfig.h"
#include "game/Foundation/EventArg.h"
#include "game/Track/ICanLabelText.h"

#include <cstdint>
#include <optional>
#include <unordered_set>
#include <vector>

namespace Engine {
class Collider;
class Collision;
} // namespace Engine

namespace Tavrel {

class BossEquipment;
class Crowd;
class HpPanel;

class Boss final : public Human, public ICanLabelText {
public:
    static constexpr float COEFF_DROP_FROM_BOSS = 160.0f;
    static constexpr Engine::Vector3 FORCE_UP_DROP_FROM_BOSS{0.0f, 450.0f, 0.0f};
    static constexpr float FORCE_DROP_AWAY = 200.0f;
    static constexpr float RANDOM_DELAY_DROP = 0.15f;
    static constexpr float RANDOM_POSITION_PUFF_FX = 0.2f;
    static constexpr float OFFSET_FORWARD_POSITION_PUFF_FX = 0.2f;
    static constexpr float OFFSET_UP_POSITION_PUFF_FX = 0.2f;
    static constexpr int COUNT_SPAWN_DEAD_PUFF = 20;
    static constexpr int COUNT_SPAWN_DEAD_PUFF_PER_TICK = 3;
    static constexpr float TIME_TICK_SPAWN_DEAD_PUFF = 0.2f;
    static constexpr float COLLIDER_AFTER_DEAD = 0.1f;
    /// The knock-back reaches this many times the swing's reach.
    static constexpr float KNOCK_BACK_REACH = 1.5f;
    /// The most health data or a save may give a boss.
    static constexpr int32_t MAX_HP = 100000;
    /// The camera state of the final blow's punch-in.
    static constexpr const char* CAMERA_FINAL_BLOW = "BossFinalBlow";

    Boss() = default;
    /// Copies the designer values; the fight state starts fresh.
    Boss(const Boss& other);

    /// One swing; called by the "Fight" animation's event at the blow.
    void HitEvent();
    /// The boss dies (the bar has drained): rewards, death puffs, the end of its crowd.
    void KillBoss();
    /// A plain fight hit kills the boss only when it has no health bar and no health left.
    void KillFight() override;

    int Hp() const { return _hp; }
    /// The player's crowd once the fight has begun.
    Crowd* OppositeCrowd() const;
    bool Fighting() const;
    /// The health of a fresh boss instead of the tuning's curve (the demo's --boss-hp); call
    /// before the boss first runs.
    void OverrideFreshHp(int32_t hp) { _freshHpOverride = hp; }
    /// The equipment set of a fresh boss instead of a drawn one (the demo's --boss-equip); call
    /// before the boss first runs.
    void OverrideFreshEquip(int32_t index) { _freshEquipOverride = index; }
    /// The health a fresh boss gets from `curveValue` (integer part, at least 1, at most MAX_HP);
    /// logs a warning when it was out of range.
    static int32_t FreshHp(float curveValue, int32_t levelsWon);

    Engine::Callback<int>& OnChangeCountHumans() override { return _onChangeCountHp; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void OnCollisionEnter(const Engine::Collision& collision) override;

    static void Reflect(Engine::TypeBuilder<Boss>& type);

private:
    void StartFight(Crowd& opposite);
    /// Step 1 of a swing: members within reach not dealt with yet join `_humanCollision`.
    void GatherHumans();
    bool Takeable(const Human* human) const;
    Engine::Routine Throw(Engine::Ref<Human> member, Engine::Vector3 force);
    Engine::Routine DeadPuffs();
    void FinalBlow();
    void OnPlayerCrowdDestroyed(const EventArg& data);

    float _overlapRadiusHit = 2.5f;
    int _minKillPerHit = 2;
    float _countPercentKillFromCrowd = 0.1f;
    int _countMinDropFall = 1;
    int _countMaxDropFall = 3;
    Engine::Ref<Engine::Collider> _collForDead;
    Engine::DataRef<VibrationConfig> _vibroDamage;
    Engine::Ref<BossEquipment> _equip;
    float _slowMotionScale = 0.25f;

    int32_t _hp = 0;
    std::vector<Engine::Ref<Human>> _humanCollision;
    std::unordered_set<Engine::Ref<Human>> _humTouchedBoss;
    Engine::Ref<Crowd> _oppositeCrowd;
    Engine::Callback<int> _onChangeCountHp;
    Engine::Ref<HpPanel> _hpPanel;
    bool _startedCorPuff = false;
    std::optional<int32_t> _freshHpOverride;
    std::optional<int32_t> _freshEquipOverride;
    std::vector<Engine::Collider*> _overlap;
};

} // namespace Tavrel
