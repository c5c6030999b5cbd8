#pragma once
// AutoplayBot: plays the game by itself through the real input path (`vornly --autoplay`). Taps
// go through the interface driver (a finger down and up on the control), steering is a finger held
// on the screen and dragged, so the game cannot tell the bot from a player.
//
// Each frame (the loop's input hook calls Feed) it looks at the panel on top: on START it taps the
// play area, during GAMEPLAY it steers the player's crowd toward the side of the next gate that
// its policy prefers (`best`: the larger result for the current count, `worst`: the smaller; a
// one-sided gate is taken either way), then back to the middle of the road. Avoiding hazards (the
// default), it looks one second of travel ahead for kill volumes, pits and walls (HazardScan) and
// runs in the clearest lane instead (LaneChoice), as long as the chosen gate side can still be
// reached in time; once the gate is within that reach, the gate side wins. On the result and
// dialog panels it taps their button (WIN: next, LOSE and LOSEBOSS: retry, PRISE: continue,
// RATEUS: later), waiting for a panel that has just opened to take presses. When the game comes
// back to a run paused by the loss of focus, it taps the "tap to resume" shade first. It listens to the bus
// and writes one JSON line per level when the level's result panel opens (a stalled level's at
// once):
//
//   {"level": 3, "template": 0, "chunks": 4, "obstacles": "tags", "tags": ["rotor", "pit"],
//    "obstacleNames": [["rotor_spin"], [], ["pit_side", "rotor_slide"], []],
//    "gates": [{"sides": ["+10", "x2"], "taken": 1, "before": 14, "after": 28},
//    {"sides": ["+5"], "taken": 0, "before": 25, "dropped": true}], "fights": [18, 9],
//    "lost": {"rotor": 3, "floor": 1, "arrow": 2}, "arrows": {"shot": 12, "hit": 9, "killed": 2},
//    "towers": [{"health": 14, "hits": 15}], "finale": "stair", "coins": 64,
//    "stair_members": 40, "stair_step": 12, "balance_before": 120, "balance_after": 184,
//    "result": "WIN", "seconds": 31.27}
//
// "obstacles" says where the level's obstacles came from ("scripted": the designers' list for
// that level, "tags": drawn from the active tags' pools), "tags" the active tags when the level
// started, "obstacleNames" each chunk's obstacle templates in track order (the placed object's
// name, which is its template's), "lost" the player's members the hazards took, by kind, each
// counted once at its first cause, kinds in the order they first took one (the level's
// HazardLosses; "arrow" for the members arrows killed, "tower" for those that died running into a
// tower), "arrows" what the level's shooters did (arrows shot, those that reached a member, those
// that killed it), "towers" each tower in the order it got its health, with that health and the hits
// it took (a tower of health N falls on hit N + 1); both from the level's ShooterTally. "finale"
// is how the level ends ("stair" or "boss", the game manager's WinType), "coins" the level's coins
// when the result came (CashCouins). "balance_before" is the player's balance (SoftCurrency) at the
// level's tap to play, "balance_after" the balance once the level's result panel is open (WIN, LOSE
// or LOSEBOSS; a prize level's PRISE panel comes first and the bot takes the balance at the WIN
// panel its continue button opens), so the two differ by "coins" after a win or a lost boss fight
// and by nothing after a loss. They stand after the finale's keys, right before "result", so the
// finale's keys keep their place. A level that ends on a stair adds, right after "coins",
// "stair_members" (the members that came onto the stair, after its trim to 200; 0 when none
// arrived) and "stair_step" (the highest step a member reached, -1 for none). A boss level's line
// goes on instead with "boss_hp_start" (the boss's health when it was first made, StartHPBoss),
// "boss_hp_before" (its health when this attempt began), "boss_hp_after" (the health saved at the
// result, LastHPBoss: 0 or less once it died) and "boss_equip" (its equipment set,
// LastBossDataEquip); a retry after a lost fight begins where the last one ended, with the same set.
// `after` is the count the batch ended with ("PLAYER_END_ADD"); "dropped" marks a gate whose
// batch was refused because the previous one was still running. `fights` holds the count after
// every enemy crowd fell. `seconds` is game time from the tap to the result. After `levels` lines
// it asks the application to quit. A run that stays put with an unchanged count for 15 game
// seconds is reported with the result "STALLED" and the bot quits at once.
//
// With a replay command (SetReplay: the command line of this run without `--levels`), a stalled
// run logs the seed, the level and that command with `--levels N`, N the number of levels played
// with the stalled one: a headless run from a fresh save repeats itself exactly, so that command
// plays the same levels again and stops on the stalled one. The same words go to the note hook at
// every level's start and end (the crash note a fatal signal prints). Main thread only.
#include "HazardScan.h"
#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Ref.h"
#include "engine/ui/UiDriver.h"
#include "game/Foundation/EventArg.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Tavrel {
class Gate;
class Level;
} // namespace Tavrel

class AutoplayBot final : public Engine::Component {
public:
    enum class Policy { Best, Worst };

    void Configure(Policy policy, int levels, std::function<void(const std::string&)> print) {
        _policy = policy;
        _levels = levels;
        _print = std::move(print);
    }
    /// Whether the bot steers around the hazards ahead (default) or only toward gate sides.
    void SetAvoidHazards(bool avoid) { _avoidHazards = avoid; }
    /// `command` plays this run again when `--levels N` is appended; `note` (optional) hears where
    /// the run is, with that command, at every level's start and end.
    void SetReplay(uint32_t seed, std::string command, std::function<void(const std::string&)> note) {
        _seed = seed;
        _replay = std::move(command);
        _note = std::move(note);
        Note();
    }
    /// Levels reported so far.
    int LevelsPlayed() const { return _played; }
    /// The largest count the player's crowd had during play.
    int LargestCount() const { return _largestCount; }
    /// The prize and rating stand-ins passed through so far.
    int PrizePanelsPassed() const { return _prizePassed; }
    int RatingPanelsPassed() const { return _ratingPassed; }
    int Wins() const { return _wins; }
    /// Player members the hazards took over the run, by kind, in the order the kinds first did.
    const std::vector<std::pair<std::string, int>>& HazardLossTotals() const { return _lostTotals; }
    /// True when a run got stuck (no forward motion, no change of count for a while): its line
    /// says "STALLED" and the bot stopped.
    bool Stalled() const { return _stalled; }

    /// One frame of play: called from the loop's input hook, before the frame reads Input.
    void Feed();

    void OnEnable() override;
    void OnDisable() override;

private:
    struct GateRecord {
        std::vector<std::string> sides;
        int taken = 0;
        int before = 0;
        std::optional<int> after;
        bool dropped = false;
    };

    void OnTapToPlay(const Tavrel::EventArg& data);
    void OnGateAction(const Tavrel::EventArg& data);
    void OnPlayerEndAdd(const Tavrel::EventArg& data);
    void OnEnemyDestroyed(const Tavrel::EventArg& data);
    void OnResult(const Tavrel::EventArg& data, const char* result);
    /// Writes the finished level's line once its result panel is open (`panel` is the panel on
    /// top), or at once when `force`; nothing while no line waits.
    void WritePending(int panel, bool force);
    /// Reports the run as stuck ("STALLED", `why` in the log) and quits.
    void Stall(const char* why);
    /// "seed S, level L (play P); to play it again: …" for the play now running or next.
    std::string Whereabouts() const;
    void Note() const;
    void OnWin(const Tavrel::EventArg& data) { OnResult(data, "WIN"); }
    void OnLose(const Tavrel::EventArg& data) { OnResult(data, "LOSE"); }
    void OnLoseBoss(const Tavrel::EventArg& data) { OnResult(data, "LOSE_BOSS"); }

    /// Lifts the steering finger and queues a tap on the control once the last tap's cool-down is
    /// over and the control takes presses (its panel's opening moment is over); true when queued.
    bool TapWhenIdle(const char* control);
    void Steer();
    void Lift();
    /// The x the crowd should be at now: the preferred side of the next gate, else the middle, or
    /// the clearest lane past the hazards ahead that still reaches that side.
    float TargetX();
    /// The index of the side this policy takes at `gate` for a crowd of `count`.
    int ChooseSide(const Tavrel::Gate& gate, int count) const;

    Policy _policy = Policy::Best;
    int _levels = 1;
    std::function<void(const std::string&)> _print;
    uint32_t _seed = 0;
    std::string _replay;
    std::function<void(const std::string&)> _note;
    int _largestCount = 0;
    Engine::UiDriver _driver;
    int _cooldown = 0;
    bool _fingerDown = false;
    float _fingerX = 0.0f;

    bool _playing = false;
    int _levelNumber = 0;
    int _template = 0;
    int _chunks = 0;
    double _startTime = 0.0;
    int32_t _bossHpBefore = 0;           // LastHPBoss when the level's run began
    int32_t _balanceBefore = 0;          // SoftCurrency at the level's tap to play
    nlohmann::ordered_json _pendingLine; // the finished level's line, until its panel opens
    int _pendingPanel = 0;               // the panel it waits for; 0: no line waits
    std::string _pendingResult;
    std::vector<GateRecord> _gates;
    std::vector<int> _fights;
    std::string _obstacleMode;
    std::vector<std::string> _tags;
    std::vector<std::vector<std::string>> _obstacleNames;
    Engine::Ref<Tavrel::Level> _level;
    bool _avoidHazards = true;
    HazardScan _scan;
    std::optional<float> _lane; // the lane of the last frame, while hazards were in sight
    std::vector<std::pair<std::string, int>> _lostTotals;
    int _waitingForBatch = -1; // the gate record whose batch is running
    double _lastProgressTime = 0.0;
    int _panelSeen = -1;      // the panel open at the last frame
    double _panelSince = 0.0; // game time it opened
    float _lastZ = 0.0f;
    int _lastCount = 0;
    bool _stalled = false;

    int _played = 0;
    int _wins = 0;
    int _prizePassed = 0;
    int _ratingPassed = 0;
};
