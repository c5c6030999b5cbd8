/*
 * Plays a scripted fight and measures it. Enabling hooks the event tally and both crowds' count
 * callbacks, which turn each reported member count into running losses. Start launches the
 * coroutine that taps, waits for the tally to show either crowd's end, then prints; meanwhile
 * Update keeps the finger moving once the coroutine has set the touch state. Destruction prints
 * the report if the coroutine did not get that far.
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

bool CrowdDemo::IsFightOver() const {
    return _events.Count(GameEventType::ALL_HUMAN_IN_CROWD_ENEMY_DESTROY) > 0 ||
           _events.Count(GameEventType::ALL_HUMAN_IN_CROWD_PALYER_DESTROY) > 0;
}

void CrowdDemo::OnEnable() {
    _events.Listen(*this, true);
    if (Crowd* player = _player.Get()) {
        player->OnChangeCountHumans().Add(Engine::Listener<int>::Of<&CrowdDemo::OnPlayerCount>(this));
    }
    if (Crowd* enemy = _enemy.Get()) {
        enemy->OnChangeCountHumans().Add(Engine::Listener<int>::Of<&CrowdDemo::OnEnemyCount>(this));
    }
}

// Builds the same listeners as OnEnable so each Remove matches its Add; a change to one method
// needs the same change in the other.
void CrowdDemo::OnDisable() {
    _events.Listen(*this, false);
    if (Crowd* player = _player.Get()) {
        player->OnChangeCountHumans().Remove(Engine::Listener<int>::Of<&CrowdDemo::OnPlayerCount>(this));
    }
    if (Crowd* enemy = _enemy.Get()) {
        enemy->OnChangeCountHumans().Remove(Engine::Listener<int>::Of<&CrowdDemo::OnEnemyCount>(this));
    }
}

// Only deaths make a crowd smaller in this scene (no pits, no stair, no boss).
void CrowdDemo::OnPlayerCount(int count) {
    // Growth clamps to zero and only moves the baseline: reports of 20, 18, 25, 24 add 0, 2, 0, 1,
    // so losses are 3. The baseline starts at 0, so a drop counts only after an earlier, higher
    // report.
    _playerLosses += std::max(0, _playerLast - count);
    _playerLast = count;
}

void CrowdDemo::OnEnemyCount(int count) {
    _enemyLosses += std::max(0, _enemyLast - count);
    _enemyLast = count;
}

void CrowdDemo::Start() {
    StartRoutine(Script());
}

Engine::Routine CrowdDemo::Script() {
    co_await Engine::WaitForSeconds(_tapDelay);
    _touching = true;
    // Zero point of the finger curve; Update evaluates it at the time elapsed since this moment,
    // so the Began position at 0 joins the moves without a jump.
    _touchSince = Engine::Time::CurrentTime();
    Engine::Input::FeedTouch(0, Engine::TouchPhase::Began, {_fingerX.Evaluate(0.0f), _fingerY});
    EventManager::EmitEvent(GameEventType::TAP_TO_PLAY);
    co_await Engine::WaitUntil([this] { return IsFightOver(); });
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

// A crowd whose reference is null reports a count of 0, while its accumulated losses stay.
std::string CrowdDemo::Report() const {
    const nlohmann::json events = _events.ToJson();
    const Crowd* player = _player.Get();
    const Crowd* enemy = _enemy.Get();
    const nlohmann::json report = {
        {"player_count", player != nullptr ? player->CountHuman() : 0},
        {"enemy_count", enemy != nullptr ? enemy->CountHuman() : 0},
        {"player_losses", _playerLosses},
        {"enemy_losses", _enemyLosses},
        {"events", events},
        {"fight_over", IsFightOver()},
        {"frame", _frames},
    };
    return report.dump();
}

void CrowdDemo::Print() {
    // Set here so that OnDestroy does not print a second line.
    _reported = true;
    std::cout << Report() << std::endl;
}

} // namespace Tavrel
