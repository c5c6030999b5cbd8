#pragma once
// CrowdDemo: the script of the crowd-demo scene, a fight played with no one at the controls.
//
// `_tapDelay` seconds after it first runs it emits "TAP_TO_PLAY" and puts a finger down; from then
// on the finger's x follows `_fingerX` (pixels over seconds since the tap; it stays down and still
// after the last key), fed to Engine::Input every frame the way the platform layer feeds it. The
// player's crowd runs into the enemy crowd the scene places ahead, the two trade members one for
// one, the emptied crowd ends with its events and the survivors run on.
//
// It counts every bus event of the game's catalogue by name and each crowd's losses (every drop of
// its member count: only deaths shrink a crowd in this scene). `_reportDelay` seconds after a crowd's end was
// announced it prints one JSON line on standard output — player_count, enemy_count, player_losses,
// enemy_losses, events (name → times emitted), fight_over, frame — or, if the run ends first, when it is
// destroyed. Main thread only.
#include "engine/core/Component.h"
#include "engine/core/Curve.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/TypeBuilder.h"
#include "game/Foundation/BusEventTally.h"

#include <cstdint>
#include <map>
#include <string>

namespace Tavrel {

class Crowd;

class CrowdDemo final : public Engine::Component {
public:
    /// The report line as it stands now (also what is printed).
    std::string Report() const;
    bool IsFightOver() const;
    bool HasReported() const { return _reported; }

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnDestroy() override;

    static void Reflect(Engine::TypeBuilder<CrowdDemo>& type);

private:
    Engine::Routine Script();
    void OnPlayerCount(int count);
    void OnEnemyCount(int count);
    void Print();

    Engine::Ref<Crowd> _player;
    Engine::Ref<Crowd> _enemy;
    float _tapDelay = 0.5f;
    float _reportDelay = 2.0f;
    Engine::Curve _fingerX;
    float _fingerY = 300.0f;

    BusEventTally _events;
    int32_t _playerLosses = 0;
    int32_t _enemyLosses = 0;
    int32_t _playerLast = 0;
    int32_t _enemyLast = 0;
    int32_t _frames = 0;
    bool _touching = false;
    float _touchSince = 0.0f;
    bool _reported = false;
};

} // namespace Tavrel
