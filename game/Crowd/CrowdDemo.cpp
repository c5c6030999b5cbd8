/*
 * Plays a touch by script and keeps a tally of what the fight did. Enabling subscribes to the
 * event bus and to both crowds' member counts; those callbacks fill the counters while the Script
 * routine waits and Update moves the finger. The link between the two sides is `_fightOver`, which
 * Count sets and Script waits for. Print ends the run, and `_reported` keeps OnDestroy from
 * printing a second time.
 */
#include "game/Crowd/CrowdDemo.h"

#include "engine/core/Input.h"
#include "engine/core/Time.h"
#include "engine/core/WaitForSeconds.h"
#include "engine/core/WaitUntil.h"
#include "game/Crowd/Crowd.h"
#include "game/Foundation/EventManager.h"
#include "game/Foundation/GameEventType.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <iostream>

namespace Tavrel {

void CrowdDemo::Reflect(Engine::TypeBuilder<CrowdDemo>& type) {
    type.Field("_player", &CrowdDemo::_player)
        .Field("_enemy", &CrowdDemo::_enemy)
        .Field("_tapDelay", &CrowdDemo::_tapDelay)
        .Field("_reportDelay", &CrowdDemo::_reportDelay)
        .Field("_fingerX", &CrowdDemo::_fingerX)
        .Field("_fingerY", &CrowdDemo::_fingerY);
}

void CrowdDemo::OnEnable() {
    Listen(true);
    if (Crowd* player = _player.Get()) {
        player->OnChangeCountHumans().Add(Engine::Listener<int>::Of<&CrowdDemo::OnPlayerCount>(this));
    }
    if (Crowd* enemy = _enemy.Get()) {
        enemy->OnChangeCountHumans().Add(Engine::Listener<int>::Of<&CrowdDemo::OnEnemyCount>(this));
    }
}

// Mirrors OnEnable. The counters survive a disable, so a drop that happens meanwhile is charged at
// the next notification: last 10, then 6, adds 4.
void CrowdDemo::OnDisable() {
    Listen(false);
    if (Crowd* player = _player.Get()) {
        player->OnChangeCountHumans().Remove(Engine::Listener<int>::Of<&CrowdDemo::OnPlayerCount>(this));
    }
    if (Crowd* enemy = _enemy.Get()) {
        enemy->OnChangeCountHumans().Remove(Engine::Listener<int>::Of<&CrowdDemo::OnEnemyCount>(this));
    }
}

// Only deaths make a crowd smaller in this scene (no pits, no stair, no boss).
void CrowdDemo::OnPlayerCount(int count) {
    // Growth adds nothing but moves the baseline: counts 10, 8, 9, 7 add 0, 2, 0, 2. The baseline
    // starts at 0, so the first count received is never a loss.
    _playerLosses += std::max(0, _playerLast - count);
    _playerLast = count;
}

void CrowdDemo::OnEnemyCount(int count) {
    _enemyLosses += std::max(0, _enemyLast - count);
    _enemyLast = count;
}

// Removal needs a listener that matches the one added, so both paths build it from the same owner
// and tag. The lambda copies the view, not the characters, so the name's text must outlive the
// subscription.
void CrowdDemo::Listen(bool start) {
    for (const std::string_view& name : GameEventType::ALL) {
        // The name's own storage tags the listener, so each name has its own.
        EventListener listener =
            EventListener::Tagged(Engine::Ref<Engine::Object>(this), name.data(),
                                  [this, name](const EventArg& data) { Count(name, data); });
        if (start) {
            EventManager::StartListening(name, std::move(listener));
        } else {
            EventManager::StopListening(name, listener);
        }
    }
}

void CrowdDemo::Count(std::string_view name, const EventArg& /*data*/) {
    ++_events[std::string(name)];
    // Either crowd's end finishes the fight. The flag is never cleared, so Script sees it even if
    // the event came before its wait began.
    if (name == GameEventType::ALL_HUMAN_IN_CROWD_ENEMY_DESTROY ||
        name == GameEventType::ALL_HUMAN_IN_CROWD_PALYER_DESTROY) {
        _fightOver = true;
    }
}

void CrowdDemo::Start() {
    StartRoutine(Script());
}

Engine::Routine CrowdDemo::Script() {
    co_await Engine::WaitForSeconds(_tapDelay);
    // No suspension lies between this flag and the Began touch, so Update cannot feed a Moved
    // touch first. Began uses the curve at 0 and Update continues from there, which avoids a jump
    // in x.
    _touching = true;
    _touchSince = Engine::Time::CurrentTime();
    Engine::Input::FeedTouch(0, Engine::TouchPhase::Began, {_fingerX.Evaluate(0.0f), _fingerY});
    EventManager::EmitEvent(GameEventType::TAP_TO_PLAY);
    co_await Engine::WaitUntil([this] { return _fightOver; });
    co_await Engine::WaitForSeconds(_reportDelay);
    Print();
}

void CrowdDemo::Update() {
    ++_frames;
    if (_touching) {
        const float x = _fingerX.Evaluate(Engine::Time::CurrentTime() - _touchSince);
        Engine::Input::FeedTouch(0, Engine::TouchPhase::Moved, {x, _fingerY});
    }
}

void CrowdDemo::OnDestroy() {
    if (!_reported) {
        Print();
    }
}

std::string CrowdDemo::Report() const {
    // Created as an explicit object so that a run without events prints {} and not null.
    nlohmann::json events = nlohmann::json::object();
    for (const auto& [name, count] : _events) {
        events[name] = count;
    }
    const Crowd* player = _player.Get();
    const Crowd* enemy = _enemy.Get();
    const nlohmann::json report = {
        {"player_count", player != nullptr ? player->CountHuman() : 0},
        {"enemy_count", enemy != nullptr ? enemy->CountHuman() : 0},
        {"player_losses", _playerLosses},
        {"enemy_losses", _enemyLosses},
        {"events", events},
        {"fight_over", _fightOver},
        {"frame", _frames},
    };
    // Without an indent argument dump puts the whole report on one line.
    return report.dump();
}

void CrowdDemo::Print() {
    _reported = true;
    std::cout << Report() << std::endl;
}

} // namespace Tavrel
