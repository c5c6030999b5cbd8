/*
 * Plays a boss fight unattended and prints the outcome as JSON. Awake finds the boss and applies
 * the scene arguments, then Start launches the Script coroutine, which sizes the crowd, emits the
 * tap, waits for an outcome and prints. The event tally, listening between OnEnable and OnDisable,
 * both ends that wait and fills the report. OnDestroy prints only when Script did not get that
 * far.
 */
#include "game/Finale/BossDemo.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/WaitForSeconds.h"
#include "engine/core/WaitUntil.h"
#include "game/Crowd/Crowd.h"
#include "game/Finale/Boss.h"
#include "game/Finale/FinaleKeys.h"
#include "game/Flow/GameManager.h"
#include "game/Foundation/EventManager.h"
#include "game/Foundation/GameEventType.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <iostream>
#include <optional>
#include <string_view>

namespace Tavrel {
namespace {

// Parses a leading decimal integer: "12abc" gives 12, while an absent, empty, non-numeric or
// out-of-range text gives nullopt, so callers fall back to their default.
std::optional<int> IntArgument(std::string_view key) {
    const std::optional<std::string> text = Engine::Application::SceneArgument(key);
    int value = 0;
    if (!text || std::from_chars(text->data(), text->data() + text->size(), value).ec != std::errc()) {
        return std::nullopt;
    }
    return value;
}

} // namespace

// Copies the settings only; the boss reference, tally, counters and reported flag start fresh, so
// a copy makes its own report.
BossDemo::BossDemo(const BossDemo& other)
    : Engine::Component(other), _player(other._player), _track(other._track), _members(other._members),
      _tapDelay(other._tapDelay), _reportDelay(other._reportDelay) {}

void BossDemo::Reflect(Engine::TypeBuilder<BossDemo>& type) {
    type.Field("_player", &BossDemo::_player)
        .Field("_track", &BossDemo::_track)
        .Field("_members", &BossDemo::_members)
        .Range(1, 5000)
        .Field("_tapDelay", &BossDemo::_tapDelay)
        .Range(0.0f, 60.0f)
        .Field("_reportDelay", &BossDemo::_reportDelay)
        .Range(0.0f, 60.0f);
}

void BossDemo::Awake() {
    if (const Engine::GameObject* track = _track.Get()) {
        _boss = Engine::Ref<Boss>(track->GetComponentInChildren<Boss>(true));
    }
    Boss* boss = _boss.Get();
    if (boss == nullptr) {
        Engine::Log::Warning("BossDemo on '{}': no Boss under _track", GetName());
        return;
    }
    if (const std::optional<int> hp = IntArgument("boss-hp")) {
        boss->OverrideFreshHp(*hp);
    }
    if (const std::optional<int> equip = IntArgument("boss-equip")) {
        boss->OverrideFreshEquip(*equip);
    }
}

void BossDemo::OnEnable() {
    _events.Listen(*this, true);
}

void BossDemo::OnDisable() {
    _events.Listen(*this, false);
}

void BossDemo::Start() {
    StartRoutine(Script());
}

Engine::Routine BossDemo::Script() {
    co_await Engine::WaitForSeconds(_tapDelay);
    if (Crowd* player = _player.Get()) {
        const int members = IntArgument("members").value_or(_members);
        // Members are added but not removed: asking for 40 with 10 present adds 30, and a larger
        // crowd keeps its size.
        if (members > player->CountHuman()) {
            player->AddHumanFormation(members - player->CountHuman());
        }
        _playerStart = player->CountHuman();
    }
    if (const Boss* boss = _boss.Get()) {
        // Read before the tap is emitted; stays -1 in the report when there is no boss.
        _hpBefore = boss->Hp();
    }
    EventManager::EmitEvent(GameEventType::TAP_TO_PLAY);
    // The tally keeps counts, so an event emitted before this wait begins still ends it. A crowd
    // object that is gone ends it too.
    co_await Engine::WaitUntil([this] {
        return _events.Count(GameEventType::WIN) > 0 ||
               _events.Count(GameEventType::ALL_HUMAN_IN_CROWD_PALYER_DESTROY) > 0 ||
               _player.Get() == nullptr;
    });
    co_await Engine::WaitForSeconds(_reportDelay);
    Print();
}

void BossDemo::Update() {
    ++_frames;
}

void BossDemo::OnDestroy() {
    if (!_reported) {
        Print();
    }
}

std::string BossDemo::Report() const {
    const Crowd* player = _player.Get();
    nlohmann::ordered_json report;
    FinaleKeys::Append(report, nullptr, _hpBefore);
    report["player_start"] = _playerStart;
    report["player_count"] = player != nullptr ? player->CountHuman() : 0;
    report["events"] = _events.ToJson();
    report["frame"] = _frames;
    return report.dump();
}

void BossDemo::Print() {
    // Set first, so OnDestroy does not print a second line.
    _reported = true;
    std::cout << Report() << std::endl;
}

} // namespace Tavrel
