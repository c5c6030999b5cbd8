/*
 * Drives a run without input and reports it as one JSON line. Start launches Script, which tops up
 * the crowd, emits the tap and waits for a result by polling the counts in _events, so the tally
 * has to be listening before Script emits anything. Print is reached from the end of Script or
 * from OnDestroy, and _reported keeps the second from repeating the first.
 */
#include "game/Finale/StairDemo.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/NextFrame.h"
#include "engine/core/WaitForSeconds.h"
#include "engine/core/WaitUntil.h"
#include "game/Crowd/Crowd.h"
#include "game/Finale/EndPyramid.h"
#include "game/Finale/FinaleKeys.h"
#include "game/Flow/GameManager.h"
#include "game/Foundation/EventManager.h"
#include "game/Foundation/GameEventType.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <charconv>
#include <iostream>

namespace Tavrel {

// _printReport is not copied either: a copy prints its report even when the original was told not
// to.
StairDemo::StairDemo(const StairDemo& other)
    : Component(other), _player(other._player), _stair(other._stair), _members(other._members),
      _tapDelay(other._tapDelay), _reportDelay(other._reportDelay) {}

void StairDemo::Reflect(Engine::TypeBuilder<StairDemo>& type) {
    type.Field("_player", &StairDemo::_player)
        .Field("_stair", &StairDemo::_stair)
        .Field("_members", &StairDemo::_members)
        .Min(1)
        .Field("_tapDelay", &StairDemo::_tapDelay)
        .Range(0.0f, 600.0f)
        .Field("_reportDelay", &StairDemo::_reportDelay)
        .Range(0.0f, 600.0f);
}

int32_t StairDemo::MembersAsked() const {
    const std::optional<std::string> asked = Engine::Application::SceneArgument("members");
    if (!asked) {
        return _members;
    }
    int32_t value = 0;
    const char* end = asked->data() + asked->size();
    const auto [at, error] = std::from_chars(asked->data(), end, value);
    // The whole text must be a number: "12x" stops at the x, so at differs from end; "0" and "-3"
    // parse but fail the range test; a value too large for int32_t sets error.
    if (error != std::errc() || at != end || value < 1) {
        Engine::Log::Warning("StairDemo: members '{}' is not a count of 1 or more; using {}", *asked,
                             _members);
        return _members;
    }
    return value;
}

void StairDemo::OnEnable() {
    _events.Listen(*this, true);
}

void StairDemo::OnDisable() {
    _events.Listen(*this, false);
}

void StairDemo::Start() {
    StartRoutine(Script());
}

Engine::Routine StairDemo::Script() {
    co_await Engine::NextFrame(); // the crowd has set itself up
    if (Crowd* player = _player.Get()) {
        // Only a shortfall is filled: with 60 asked for and 1 present, 59 are added. A crowd
        // already that large is left alone and the wait is skipped, as no batch was asked for.
        const int32_t missing = MembersAsked() - player->CountHuman();
        if (missing > 0) {
            player->AddHumanBatch(missing);
            // The test on _player ends the wait if the crowd is destroyed before its batch is
            // done.
            co_await Engine::WaitUntil(
                [this] { return _events.Count(GameEventType::PLAYER_END_ADD) > 0 || !_player; });
        }
    }
    co_await Engine::WaitForSeconds(_tapDelay);
    EventManager::EmitEvent(GameEventType::TAP_TO_PLAY);
    // The counts are running totals, so a result that arrives while the tap is still being emitted
    // is not missed.
    co_await Engine::WaitUntil(
        [this] { return _events.Count(GameEventType::WIN) > 0 || _events.Count(GameEventType::LOSE) > 0; });
    co_await Engine::WaitForSeconds(_reportDelay);
    Print();
}

void StairDemo::Update() {
    ++_frames;
}

void StairDemo::OnDestroy() {
    if (!_reported) {
        Print();
    }
}

std::string StairDemo::Report() const {
    nlohmann::ordered_json report;
    // ordered_json keeps insertion order, so the finale's keys come first, then events and frame.
    FinaleKeys::Append(report, _stair.Get(), 0);
    report["events"] = _events.ToJson();
    report["frame"] = _frames;
    return report.dump();
}

void StairDemo::Print() {
    // Set even when printing is off, so OnDestroy does not come back here after a finished run.
    _reported = true;
    if (_printReport) {
        std::cout << Report() << std::endl;
    }
}

} // namespace Tavrel
