#pragma once
// BossDemo: the script of the boss-demo scene, a crowd that runs straight into the boss arena with
// no one at the controls.
//
// Set-up: the scene argument "members" (--members N) sizes the player's crowd (`_members` by
// default); "boss-hp" (--boss-hp H) is the health of a fresh boss and "boss-equip" (--boss-equip
// E) its equipment set (a boss resumed from the save keeps its own). `_tapDelay` seconds after it
// first runs it emits "TAP_TO_PLAY". When the fight begins it notes the boss's health (this
// attempt's start).
//
// Reporting: `_reportDelay` seconds after "WIN" or the end of the player's crowd it prints one JSON
// line on standard output — finale, coins (the level's CashCouins), boss_hp_start (StartHPBoss),
// boss_hp_before, boss_hp_after (LastHPBoss), boss_equip (LastBossDataEquip), player_start,
// player_count, events (bus event -> times emitted), frame — or, if the run ends first, when it is
// destroyed. Main thread only.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/TypeBuilder.h"
#include "game/Foundation/BusEventTally.h"

#include <cstdint>
#include <string>

namespace Engine {
class GameObject;
}

namespace Tavrel {

class Boss;
class Crowd;

class BossDemo final : public Engine::Component {
public:
    BossDemo() = default;
    BossDemo(const BossDemo& other);

    std::string Report() const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    static void Reflect(Engine::TypeBuilder<BossDemo>& type);

private:
    Engine::Routine Script();
    void Print();

    Engine::Ref<Crowd> _player;
    Engine::Ref<Engine::GameObject> _track;
    int _members = 40;
    float _tapDelay = 0.05f;
    float _reportDelay = 1.0f;

    Engine::Ref<Boss> _boss;
    BusEventTally _events;
    int32_t _hpBefore = -1;
    int _playerStart = 0;
    int64_t _frames = 0;
    bool _reported = false;
};

} // namespace Tavrel
