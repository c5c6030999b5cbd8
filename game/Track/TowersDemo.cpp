/*
 * Plays one scripted run and records it: Start lists the towers and enemy crowds, then the Script
 * coroutine taps, waits for the end condition and prints a JSON report. Meanwhile Update counts
 * frames, attaches to towers whose labels are awake, feeds the moving finger and latches deaths.
 * Event handlers fill the label values and loss counters that Report reads. Script and Update
 * share `_touching` and `_touchSince`; `_reported` keeps OnDestroy from printing a second time.
 */
#include "game/Track/TowersDemo.h"

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/WaitForSeconds.h"
#include "engine/core/WaitUntil.h"
#include "game/Crowd/Controller.h"
#include "game/Crowd/Crowd.h"
#include "game/Crowd/Human.h"
#include "game/Foundation/EventManager.h"
#include "game/Foundation/GameEventType.h"
#include "game/Track/HazardLosses.h"
#include "game/Track/HumanEnemyTower.h"
#include "game/Track/LabelTextTower.h"
#include "game/Track/ShooterTally.h"

#include <nlohmann/json.hpp>

#include <cctype>
#include <iostream>

namespace Tavrel {

// `_printReport` and `_play` are left out too, so a copy prints and plays even if its source was
// told not to. A new designer field must be added here by hand, or copies get its default.
TowersDemo::TowersDemo(const TowersDemo& other)
    : Component(other), _player(other._player), _track(other._track), _tapDelay(other._tapDelay),
      _reportDelay(other._reportDelay), _endZ(other._endZ), _fingerX(other._fingerX),
      _fingerY(other._fingerY) {}

void TowersDemo::Reflect(Engine::TypeBuilder<TowersDemo>& type) {
    type.Field("_player", &TowersDemo::_player)
        .Field("_track", &TowersDemo::_track)
        .Field("_tapDelay", &TowersDemo::_tapDelay)
        .Range(0.0f, 600.0f)
        .Field("_reportDelay", &TowersDemo::_reportDelay)
        .Range(0.0f, 600.0f)
        .Field("_endZ", &TowersDemo::_endZ)
        .Range(-10000.0f, 10000.0f)
        .Field("_fingerX", &TowersDemo::_fingerX)
        .Field("_fingerY", &TowersDemo::_fingerY)
        .Range(-100000.0f, 100000.0f);
}

HazardLosses* TowersDemo::Ledger() const {
    const Engine::GameObject* track = _track.Get();
    return track != nullptr ? track->GetComponent<HazardLosses>() : nullptr;
}

// Scans back over the trailing digits and takes a '-' right before them as the sign: "HP 12" would
// give 12, "HP -7" would give -7, and "12 HP" nothing, because it does not end in a digit.
std::optional<int> TowersDemo::LabelNumber(const LabelTextTower& label) {
    const std::string& shown = label.Text();
    size_t start = shown.size();
    while (start > 0 && std::isdigit(static_cast<unsigned char>(shown[start - 1])) != 0) {
        --start;
    }
    if (start == shown.size()) {
        return std::nullopt;
    }
    const bool negative = start > 0 && shown[start - 1] == '-';
    int value = 0;
    // The bound is tested before each digit is added, so value is at most 99999999 going in and
    // 999999999 coming out, which fits a 32-bit int. Further digits are dropped: "1234567890"
    // gives 123456789.
    for (size_t i = start; i < shown.size() && value < 100000000; ++i) {
        value = value * 10 + (shown[i] - '0');
    }
    return negative ? -value : value;
}

void TowersDemo::OnEnable() {
    _events.Listen(*this, true);
    EventManager::StartListening(GameEventType::I_READY_SELFDESTROY,
                                 EventListener::Of<&TowersDemo::OnMemberDestroy>(this));
}

void TowersDemo::OnDisable() {
    _events.Listen(*this, false);
    EventManager::StopListening(GameEventType::I_READY_SELFDESTROY,
                                EventListener::Of<&TowersDemo::OnMemberDestroy>(this));
    // The tag repeats the pair (this, tower) under which ListenToTowers added the listener.
    // Clearing `listening` lets that method attach again after a re-enable, which also records the
    // label's current number once more.
    for (const std::unique_ptr<Tower>& tower : _towers) {
        if (HumanEnemyTower* member = tower->member.Get(); member != nullptr && tower->listening) {
            tower->listening = false;
            member->OnChangeHealthsEnemy.Remove(
                Engine::Listener<int>::Tagged(Engine::Ref<Engine::Object>(this), tower.get(), nullptr));
        }
    }
}

void TowersDemo::ListTowers() {
    const Engine::GameObject* track = _track.Get();
    if (track == nullptr) {
        Engine::Log::Warning("TowersDemo on '{}': no _track to watch", GetGameObject().GetName());
        return;
    }
    const std::vector<LabelTextTower*> labels = track->GetComponentsInChildren<LabelTextTower>(true);
    for (HumanEnemyTower* member : track->GetComponentsInChildren<HumanEnemyTower>(true)) {
        // Each Tower is its own heap object because ListenToTowers captures its raw address;
        // growing `_towers` moves the owning pointers, not the Tower.
        auto tower = std::make_unique<Tower>();
        tower->member = Engine::Ref<HumanEnemyTower>(member);
        for (LabelTextTower* label : labels) {
            if (label->HumanTower() == member) {
                tower->label = Engine::Ref<LabelTextTower>(label);
                break;
            }
        }
        if (tower->label.Get() == nullptr) {
            Engine::Log::Warning("TowersDemo on '{}': no LabelTextTower shows the tower '{}'",
                                 GetGameObject().GetName(), member->GetGameObject().GetName());
        }
        _towers.push_back(std::move(tower));
    }
    for (Crowd* crowd : track->GetComponentsInChildren<Crowd>(true)) {
        // Counted as an enemy, the player's crowd would keep EnemiesEnded false for as long as it
        // has members.
        if (crowd != _player.Get()) {
            _enemies.emplace_back(crowd);
        }
    }
}

void TowersDemo::ListenToTowers() {
    for (const std::unique_ptr<Tower>& tower : _towers) {
        HumanEnemyTower* member = tower->member.Get();
        const LabelTextTower* label = tower->label.Get();
        // An entry is tried again every frame until its label is active; one without a label
        // passes at once.
        if (tower->listening || member == nullptr || (label != nullptr && !label->IsActiveAndEnabled())) {
            continue;
        }
        // The label has woken (it listens to its tower from then on): the demo listens behind it.
        tower->listening = true;
        if (member->GetHealthSystem() != nullptr) {
            OnTowerHealth(*tower); // what the label shows of the health the tower already has
        }
        // The lambda holds raw pointers to the demo and the entry, so the listener must come off
        // before either dies; OnDisable removes it.
        Tower* entry = tower.get();
        member->OnChangeHealthsEnemy.Add(
            Engine::Listener<int>::Tagged(Engine::Ref<Engine::Object>(this), entry,
                                          [this, entry](int /*health*/) { OnTowerHealth(*entry); }));
    }
}

// Records what the label shows, not the health given to the listener. A label without a trailing
// number adds nothing, so labelValues can be shorter than the count of notifications.
void TowersDemo::OnTowerHealth(Tower& tower) {
    if (const LabelTextTower* label = tower.label.Get()) {
        if (const std::optional<int> shown = LabelNumber(*label)) {
            tower.labelValues.push_back(*shown);
        }
    }
}

void TowersDemo::OnMemberDestroy(const EventArg& data) {
    Human* member = data.AsComponent<Human>();
    Crowd* player = _player.Get();
    // The insert comes last in the chain so that only members of the player's crowd enter the set;
    // its `second` is false on a repeat, which drops a member announced twice.
    if (member == nullptr || player == nullptr || member->GetCrowd() != player ||
        !_lostMembers.insert(Engine::Ref<Human>(member)).second) {
        return;
    }
    if (!member->LostTo().empty()) {
        return; // the ledger's
    }
    if (member->stateFight) {
        ++_fightLosses;
    } else {
        ++_otherLosses;
    }
}

// True at once when no enemy crowd was listed, which leaves `_endZ` as the remaining condition in
// Script.
bool TowersDemo::EnemiesEnded() const {
    for (const Engine::Ref<Crowd>& enemy : _enemies) {
        if (const Crowd* crowd = enemy.Get(); crowd != nullptr && crowd->CountHuman() > 0) {
            return false;
        }
    }
    return true;
}

void TowersDemo::Start() {
    ListTowers();
    StartRoutine(Script());
}

Engine::Routine TowersDemo::Script() {
    co_await Engine::WaitForSeconds(_tapDelay);
    // `_play` is read after the delay, so SetPlay(false) works until then. Without play there is
    // no tap, `_playerStart` stays -1, and the report comes from OnDestroy.
    if (!_play) {
        co_return;
    }
    if (const Crowd* player = _player.Get()) {
        _playerStart = player->CountHuman();
    }
    _touching = true;
    // Update subtracts this moment to get the curve's time, so the path begins at time 0, the
    // point the Began touch uses.
    _touchSince = Engine::Time::CurrentTime();
    Engine::Input::FeedTouch(0, Engine::TouchPhase::Began, {_fingerX.Evaluate(0.0f), _fingerY});
    EventManager::EmitEvent(GameEventType::TAP_TO_PLAY);
    // The null test on `player` must stay before the last term, which dereferences it. Passing
    // `_endZ` does not end the run while an enemy crowd still has members.
    co_await Engine::WaitUntil([this] {
        const Crowd* player = _player.Get();
        return _events.Count(GameEventType::ALL_HUMAN_IN_CROWD_PALYER_DESTROY) > 0 || player == nullptr ||
               (EnemiesEnded() && player->GetTransform().GetPosition().z > _endZ);
    });
    co_await Engine::WaitForSeconds(_reportDelay);
    Print();
    // The run is over: the finger lifts and the crowd stops short of the track's end.
    _touching = false;
    // `_touching` is already false here, so Update sends no Moved after this Ended.
    Engine::Input::FeedTouch(0, Engine::TouchPhase::Ended, {_fingerX.Evaluate(0.0f), _fingerY});
    if (Crowd* player = _player.Get()) {
        if (Controller* controller = player->GetGameObject().GetComponent<Controller>()) {
            controller->NewSpeedZ(0.0f);
        }
    }
}

void TowersDemo::Update() {
    ++_frames;
    ListenToTowers();
    if (_touching) {
        const float x = _fingerX.Evaluate(Engine::Time::CurrentTime() - _touchSince);
        Engine::Input::FeedTouch(0, Engine::TouchPhase::Moved, {x, _fingerY});
    }
    for (const std::unique_ptr<Tower>& tower : _towers) {
        const HumanEnemyTower* member = tower->member.Get();
        // Once set, `dead` stays set; a member whose object is gone counts as dead too.
        tower->dead = tower->dead || member == nullptr || member->MarkForDestroy();
    }
}

void TowersDemo::OnDestroy() {
    if (!_reported) {
        Print();
    }
}

std::string TowersDemo::Report() const {
    const Engine::GameObject* track = _track.Get();
    const ShooterTally* tally = track != nullptr ? ShooterTally::Of(*track) : nullptr;
    nlohmann::ordered_json towers = nlohmann::ordered_json::array();
    for (size_t i = 0; i < _towers.size(); ++i) {
        const Tower& tower = *_towers[i];
        // The tally lists the towers in the order they got their health: the demo's order when
        // they got it together at the scene's start.
        const bool tallied = tally != nullptr && i < tally->Towers().size();
        // The braces become a JSON object because each element is a pair that starts with a
        // string. A tower without a tally entry reports health -1 and hits 0.
        towers.push_back({{"health", tallied ? tally->Towers()[i].startHealth : -1},
                          {"hits", tallied ? tally->Towers()[i].hits : 0},
                          {"dead", tower.dead},
                          {"label", tower.labelValues}});
    }
    nlohmann::ordered_json arrows = {{"shot", tally != nullptr ? tally->ArrowsShot() : 0},
                                     {"hit", tally != nullptr ? tally->ArrowsHit() : 0},
                                     {"killed", tally != nullptr ? tally->ArrowsKilled() : 0}};
    nlohmann::ordered_json losses = nlohmann::ordered_json::object();
    if (const HazardLosses* ledger = Ledger()) {
        for (const HazardLosses::Kind& kind : ledger->Kinds()) {
            // Kinds that cost the player no one are left out, while "fight" and "other" are
            // written even at 0.
            if (kind.player > 0) {
                losses[kind.name] = kind.player;
            }
        }
    }
    losses["fight"] = _fightLosses;
    losses["other"] = _otherLosses;
    const Crowd* player = _player.Get();
    const nlohmann::ordered_json report = {
        {"player_start", _playerStart},
        {"player_count", player != nullptr ? player->CountHuman() : 0},
        {"towers", towers},
        {"arrows", arrows},
        {"losses", losses},
        {"events", _events.ToJson()},
        {"frame", _frames},
    };
    return report.dump();
}

void TowersDemo::Print() {
    // Set even when printing is off, so that OnDestroy does not call Print again.
    _reported = true;
    if (_printReport) {
        std::cout << Report() << std::endl;
    }
}

} // namespace Tavrel
