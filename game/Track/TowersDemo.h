#pragma once
// TowersDemo: the script of the towers-demo scene, a crowd steered by no one at the controls
// through a line of archers and then a tower.
//
// Playing: `_tapDelay` seconds after it first runs it emits "TAP_TO_PLAY" and puts a finger down;
// from then on the finger's x follows `_fingerX` (pixels over seconds since the tap; it stays down
// and still after the last key), fed to Engine::Input every frame the way the platform layer feeds
// it. The scene lays out the track under `_track` (its root carries the HazardLosses ledger and the
// ShooterTally); the demo only watches it.
//
// Watching: when it first runs it lists every tower member (HumanEnemyTower) under the track with
// the label that shows its health (the LabelTextTower whose tower it is). From the first frame in
// which that label is awake (a label hidden until play wakes when first shown; a tower without a
// label at once) it hears the tower's health notifications behind the label, so after each one it
// reads the number the label shows then: the report holds the label's values in the order they
// were shown, the notification of a tower's fall included, starting with what the label showed
// when the demo began to listen. It also hears every "I_READY_SELFDESTROY" of a player member
// (each member once): one whose death has a cause (Human::LostTo, the ledger's kinds) is the
// ledger's; one without a cause that was fighting is a fight loss; any other is counted as
// "other".
//
// Reporting: `_reportDelay` seconds after every enemy crowd under the track has ended and the
// crowd's anchor passed `_endZ` (or the end of the player's crowd was announced, or its object is
// gone), it prints one JSON line on standard output — player_start, player_count, towers (each:
// health and hits from the track's ShooterTally, whose towers keep the order in which they got
// their health (the hierarchy's order for towers that got it at the scene's set-up), dead, label:
// the values in order), arrows (shot, hit, killed, the tally's), losses (the
// ledger's player counts by kind, then "fight" and "other"), events (bus event → times emitted),
// frame — or, if the run ends first, when it is destroyed. Then the finger lifts and the crowd
// stops (its Controller's forward speed 0), short of the track's end. Main thread only.
#include "engine/core/Component.h"
#include "engine/core/Curve.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/TypeBuilder.h"
#include "game/Foundation/BusEventTally.h"
#include "game/Foundation/EventArg.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

namespace Engine {
class GameObject;
}

namespace Tavrel {

class Crowd;
class HazardLosses;
class Human;
class HumanEnemyTower;
class LabelTextTower;

class TowersDemo final : public Engine::Component {
public:
    /// One tower under the track as the demo watched it.
    struct Tower {
        Engine::Ref<HumanEnemyTower> member;
        Engine::Ref<LabelTextTower> label;
        /// The numbers its label showed, one per health notification, in order.
        std::vector<int> labelValues;
        bool dead = false;
        bool listening = false;
    };

    TowersDemo() = default;
    /// Copies the designer values; what it watched starts fresh.
    TowersDemo(const TowersDemo& other);

    /// The crowd the demo steers.
    Crowd* Player() const { return _player.Get(); }
    /// The towers found when the demo first ran.
    const std::vector<std::unique_ptr<Tower>>& Towers() const { return _towers; }
    /// The number a label shows (the digits after its prefix), or nothing when it shows none.
    static std::optional<int> LabelNumber(const LabelTextTower& label);

    /// The report line as it stands now (also what is printed).
    std::string Report() const;
    bool HasReported() const { return _reported; }
    /// Scripts other than the scene (a benchmark) may keep the line to themselves, or keep the
    /// finger off the screen so that the crowd stays where it stands.
    void SetPrintReport(bool print) { _printReport = print; }
    void SetPlay(bool play) { _play = play; }

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnDestroy() override;

    static void Reflect(Engine::TypeBuilder<TowersDemo>& type);

private:
    Engine::Routine Script();
    void ListTowers();
    /// Starts hearing each tower whose label has woken (or that has none).
    void ListenToTowers();
    void OnTowerHealth(Tower& tower);
    void OnMemberDestroy(const EventArg& data);
    /// Every enemy crowd under the track has ended (its object is gone or empty).
    bool EnemiesEnded() const;
    void Print();
    HazardLosses* Ledger() const;

    Engine::Ref<Crowd> _player;
    Engine::Ref<Engine::GameObject> _track;
    float _tapDelay = 0.1f;
    float _reportDelay = 1.0f;
    float _endZ = 0.0f;
    Engine::Curve _fingerX;
    float _fingerY = 300.0f;

    std::vector<std::unique_ptr<Tower>> _towers;
    std::vector<Engine::Ref<Crowd>> _enemies;
    std::unordered_set<Engine::Ref<Human>> _lostMembers; // player members already counted
    int32_t _fightLosses = 0;
    int32_t _otherLosses = 0;
    BusEventTally _events;
    int32_t _playerStart = -1;
    int32_t _frames = 0;
    bool _touching = false;
    float _touchSince = 0.0f;
    bool _listening = false;
    bool _reported = false;
    bool _printReport = true;
    bool _play = true;
};

} // namespace Tavrel
