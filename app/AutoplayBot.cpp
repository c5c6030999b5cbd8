#include "AutoplayBot.h"

#include "LaneChoice.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiScreen.h"
#include "game/Crowd/BoundsControllerChecker.h"
#include "game/Crowd/Controller.h"
#include "game/Crowd/Crowd.h"
#include "game/Crowd/Human.h"
#include "game/Crowd/HumanCreator.h"
#include "game/Finale/EndPyramid.h"
#include "game/Finale/FinaleKeys.h"
#include "game/Flow/Chunk.h"
#include "game/Flow/GameManager.h"
#include "game/Flow/Level.h"
#include "game/Flow/LevelGenerator.h"
#include "game/Flow/ObstacleSelection.h"
#include "game/Foundation/EventManager.h"
#include "game/Foundation/GameEventType.h"
#include "game/Foundation/Saves.h"
#include "game/Track/Gate.h"
#include "game/Track/GateSide.h"
#include "game/Track/HazardLosses.h"
#include "game/Track/Obstacle.h"
#include "game/Track/ShooterTally.h"
#include "game/UI/TypePanelID.h"
#include "game/UI/UI.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

using Modules::UI::TypePanelID;
using Tavrel::EventListener;
using Tavrel::EventManager;
using Tavrel::GameEventType;

// Frames between two taps, so a panel has shown itself before the next one is tapped.
constexpr int TAP_COOLDOWN_FRAMES = 12;
// The finger moves at most this far per frame (reference pixels: on a 1,080-pixel-wide screen),
// as a quick swipe would.
constexpr float MAX_DRAG_PER_FRAME = 60.0f;
// Game seconds without forward motion or a change of count after which a run counts as stuck.
constexpr double STALL_SECONDS = 15.0;
// A panel other than the run's that stays open this long (game seconds) means the flow is stuck
// (a level that does not load, a button that is gone).
constexpr double PANEL_STALL_SECONDS = 60.0;
// How close (world units) the crowd must be to its target before the finger rests.
constexpr float STEER_TOLERANCE = 0.05f;
// Half the road's width: the crowd's edge stays within it.
constexpr float ROAD_HALF_WIDTH = 3.5f;
// A member's radius, added to the outermost members' centres for the crowd's width.
constexpr float MEMBER_RADIUS = 0.3f;
// Units a second the lane choice assumes the crowd moves sideways: the anchor follows the finger
// at once, the members follow the anchor by force and lag behind it.
constexpr float PLANNING_SIDE_SPEED = 4.0f;
// The shade that asks for a tap when the game comes back to a paused run (a window that lost focus).
constexpr const char* RESUME_CONTROL = "ResumeCanvas/Shade";

std::string SideLabel(const Tavrel::GateSide& side) {
    return side.IsAdd() ? fmt::format("+{}", side.CountAdd()) : fmt::format("x{}", side.CoeffMultiplay());
}

// The count after the side acts on `count`, in the game's wrapping 32-bit arithmetic.
int64_t Result(const Tavrel::GateSide& side, int count) {
    const int64_t n = count;
    return side.IsAdd() ? n + side.CountAdd() : n * side.CoeffMultiplay();
}

Tavrel::Crowd* PlayerCrowd() {
    return Tavrel::GameManager::CrowdPlayer();
}

// Gives 0 when there is no interface or its stack is empty, and Feed times that id like any other.
int CurrentPanel() {
    const Modules::UI::UI* ui = Modules::UI::UI::Instance();
    return ui != nullptr && !ui->StackIds().empty() ? ui->CurrentPanelId() : 0;
}

// The next gate ahead of `z` whose sides can still act, or null.
const Tavrel::Gate* NextGate(float z) {
    const Tavrel::GameManager* manager = Tavrel::GameManager::Instance();
    const Tavrel::Level* level = manager != nullptr ? manager->LevelActive() : nullptr;
    if (level == nullptr) {
        return nullptr;
    }
    const Tavrel::Gate* nearest = nullptr;
    float nearestZ = std::numeric_limits<float>::max();
    for (const Engine::Ref<Tavrel::Chunk>& chunk : level->Chunks()) {
        if (!chunk) {
            continue;
        }
        for (const Engine::Ref<Tavrel::Gate>& gate : chunk->Gates()) {
            // The first side stands for the whole gate: its block flag says whether the gate is
            // spent and its z says where the gate is.
            if (!gate || gate->GatesSide().empty() || !gate->GatesSide().front() ||
                gate->GatesSide().front()->block) {
                continue;
            }
            // The sides, not the tile's origin, are where the gate acts.
            const float gateZ = gate->GatesSide().front()->GetTransform().GetPosition().z;
            // Half a unit of slack keeps a gate as the target while the crowd passes through it:
            // with the crowd at z 20, a gate at 19.6 still counts and one at 19.4 does not.
            if (gateZ > z - 0.5f && gateZ < nearestZ) {
                nearest = gate.Get();
                nearestZ = gateZ;
            }
        }
    }
    return nearest;
}

} // namespace

void AutoplayBot::OnEnable() {
    // The listeners are bound to this object, so each subscription added here needs its twin in
    // OnDisable.
    EventManager::StartListening(GameEventType::TAP_TO_PLAY,
                                 EventListener::Of<&AutoplayBot::OnTapToPlay>(this));
    EventManager::StartListening(GameEventType::GATE_ACTION,
                                 EventListener::Of<&AutoplayBot::OnGateAction>(this));
    EventManager::StartListening(GameEventType::PLAYER_END_ADD,
                                 EventListener::Of<&AutoplayBot::OnPlayerEndAdd>(this));
    EventManager::StartListening(GameEventType::ALL_HUMAN_IN_CROWD_ENEMY_DESTROY,
                                 EventListener::Of<&AutoplayBot::OnEnemyDestroyed>(this));
    EventManager::StartListening(GameEventType::WIN, EventListener::Of<&AutoplayBot::OnWin>(this));
    EventManager::StartListening(GameEventType::LOSE, EventListener::Of<&AutoplayBot::OnLose>(this));
    EventManager::StartListening(GameEventType::LOSE_BOSS, EventListener::Of<&AutoplayBot::OnLoseBoss>(this));
}

void AutoplayBot::OnDisable() {
    EventManager::StopListening(GameEventType::TAP_TO_PLAY,
                                EventListener::Of<&AutoplayBot::OnTapToPlay>(this));
    EventManager::StopListening(GameEventType::GATE_ACTION,
                                EventListener::Of<&AutoplayBot::OnGateAction>(this));
    EventManager::StopListening(GameEventType::PLAYER_END_ADD,
                                EventListener::Of<&AutoplayBot::OnPlayerEndAdd>(this));
    EventManager::StopListening(GameEventType::ALL_HUMAN_IN_CROWD_ENEMY_DESTROY,
                                EventListener::Of<&AutoplayBot::OnEnemyDestroyed>(this));
    EventManager::StopListening(GameEventType::WIN, EventListener::Of<&AutoplayBot::OnWin>(this));
    EventManager::StopListening(GameEventType::LOSE, EventListener::Of<&AutoplayBot::OnLose>(this));
    EventManager::StopListening(GameEventType::LOSE_BOSS, EventListener::Of<&AutoplayBot::OnLoseBoss>(this));
}

void AutoplayBot::Feed() {
    WritePending(CurrentPanel(), false);
    if (_cooldown > 0) {
        --_cooldown;
    }
    if (!_driver.IsIdle()) {
        _driver.Feed();
        return;
    }
    if (Engine::UiDriver::Find(RESUME_CONTROL) != nullptr) {
        TapWhenIdle(RESUME_CONTROL); // once the window is back and the shade takes presses
        _driver.Feed();
        return;
    }
    const int panel = CurrentPanel();
    const double now = Engine::Time::CurrentTimeAsDouble();
    if (panel != _panelSeen) {
        _panelSeen = panel;
        _panelSince = now;
    } else if (panel != static_cast<int>(TypePanelID::GAMEPLAY) && now - _panelSince > PANEL_STALL_SECONDS) {
        Stall("a panel stayed open without the bot being able to go on");
        return;
    }
    switch (static_cast<TypePanelID>(panel)) {
    case TypePanelID::START: {
        const Tavrel::GameManager* manager = Tavrel::GameManager::Instance();
        if (manager != nullptr && manager->LevelActive() != nullptr && PlayerCrowd() != nullptr) {
            TapWhenIdle("PlayArea");
        }
        break;
    }
    case TypePanelID::GAMEPLAY:
        if (_playing) {
            Steer();
        }
        break;
    case TypePanelID::WIN:
        TapWhenIdle("NextButton");
        break;
    case TypePanelID::LOSE:
        TapWhenIdle("RetryButton");
        break;
    case TypePanelID::LOSEBOSS:
        TapWhenIdle("RetryBossButton");
        break;
    case TypePanelID::PRISE:
        _prizePassed += TapWhenIdle("ContinueButton") ? 1 : 0;
        break;
    case TypePanelID::RATEUS:
        _ratingPassed += TapWhenIdle("LaterButton") ? 1 : 0;
        break;
    default:
        break;
    }
    _driver.Feed();
}

std::string AutoplayBot::Whereabouts() const {
    // While a level runs it is play _played + 1; between levels the next one is.
    const int play = _played + 1;
    std::string where = _playing ? fmt::format("seed {}, level {} (play {})", _seed, _levelNumber, play)
                                 : fmt::format("seed {}, before play {}", _seed, play);
    if (!_replay.empty()) {
        where += fmt::format("; to play it again: {} --levels {}", _replay, play);
    }
    return where;
}

void AutoplayBot::Note() const {
    if (_note) {
        _note("autoplay " + Whereabouts());
    }
}

void AutoplayBot::Stall(const char* why) {
    Engine::Log::Error("Autoplay: stuck, {}", why);
    if (!_playing) {
        // Stuck before the level started: its line still says which level and that it stalled.
        _playing = true;
        _levelNumber = Modules::Saves::Saves::LevelCompleteSum().Value() + 1;
        _template = Modules::Saves::Saves::CurrentLevel().Value();
        _chunks = 0;
        _startTime = Engine::Time::CurrentTimeAsDouble();
        _gates.clear();
        _fights.clear();
        _level = {};
        _obstacleMode.clear();
        _tags.clear();
        _obstacleNames.clear();
    }
    Engine::Log::Error("Autoplay: stalled at {}", Whereabouts());
    WritePending(0, true);
    OnResult(Tavrel::E::NOTHING, "STALLED");
    _stalled = true;
    Engine::Application::Quit();
}

bool AutoplayBot::TapWhenIdle(const char* control) {
    Lift();
    if (_cooldown > 0) {
        return false;
    }
    // A panel ignores presses for a moment after it opens: the bot waits, as a player would.
    const Engine::RectTransform* target = Engine::UiDriver::Find(control);
    if (target == nullptr || !Engine::UiDriver::AcceptsPressNow(*target) || !_driver.QueueTap(control)) {
        return false;
    }
    _cooldown = TAP_COOLDOWN_FRAMES;
    return true;
}

void AutoplayBot::Lift() {
    // Does nothing when the finger is already up, so callers need not check. The height matches
    // the one Steer drags at, so the end of the touch adds no vertical motion.
    if (_fingerDown) {
        Engine::Input::FeedTouch(0, Engine::TouchPhase::Ended,
                                 {_fingerX, 0.3f * static_cast<float>(Engine::UiScreen::Size().y)});
        _fingerDown = false;
    }
}

void AutoplayBot::Steer() {
    const Tavrel::Crowd* crowd = PlayerCrowd();
    const double now = Engine::Time::CurrentTimeAsDouble();
    if (crowd == nullptr) {
        Lift();
        if (now - _lastProgressTime > STALL_SECONDS) {
            Stall("the run has no player crowd");
        }
        return;
    }
    _largestCount = std::max(_largestCount, crowd->CountHuman());
    // A run that neither moves on nor changes its count for a while is stuck: say so and stop.
    const float z = crowd->GetTransform().GetPosition().z;
    if (z > _lastZ + 0.1f || crowd->CountHuman() != _lastCount) {
        _lastZ = z;
        _lastCount = crowd->CountHuman();
        _lastProgressTime = now;
    } else if (now - _lastProgressTime > STALL_SECONDS) {
        Stall("the crowd neither moved on nor changed its count");
        return;
    }
    const float width = static_cast<float>(Engine::UiScreen::Size().x);
    const float y = 0.3f * static_cast<float>(Engine::UiScreen::Size().y);
    if (!_fingerDown) {
        _fingerX = 0.5f * width;
        Engine::Input::FeedTouch(0, Engine::TouchPhase::Began, {_fingerX, y});
        _fingerDown = true;
        return;
    }
    // The steering moves the crowd by reference pixels × sensitivity × frame time.
    const float sensitivity = std::max(1e-3f, Modules::Saves::Saves::MouseSenceX().Value());
    const float frame = Engine::Time::DeltaTime() > 0.0f ? Engine::Time::DeltaTime() : 1.0f / 60.0f;
    const float error = TargetX() - crowd->GetTransform().GetPosition().x;
    if (std::abs(error) < STEER_TOLERANCE) {
        return;
    }
    const float scale = Tavrel::Controller::ReferencePixelsPerPixel();
    const float reference =
        std::clamp(error / (sensitivity * frame), -MAX_DRAG_PER_FRAME, MAX_DRAG_PER_FRAME);
    const float pixels = reference / scale;
    const float next = _fingerX + pixels;
    if (next < 0.05f * width || next > 0.95f * width) {
        Lift(); // out of screen: lift and put the finger down again in the middle
        return;
    }
    _fingerX = next;
    Engine::Input::FeedTouch(0, Engine::TouchPhase::Moved, {_fingerX, y});
}

float AutoplayBot::TargetX() {
    const Tavrel::Crowd* crowd = PlayerCrowd();
    if (crowd == nullptr) {
        return 0.0f;
    }
    const Engine::Vector3 position = crowd->GetTransform().GetPosition();
    const Tavrel::Gate* gate = NextGate(position.z);
    const Tavrel::GateSide* chosen = nullptr;
    if (gate != nullptr) {
        chosen = gate->GatesSide()[static_cast<size_t>(ChooseSide(*gate, crowd->CountHuman()))].Get();
    }
    const float preferred = chosen != nullptr ? chosen->GetTransform().GetPosition().x : 0.0f;
    if (!_avoidHazards) {
        return preferred;
    }
    const std::vector<LaneHazard>& hazards = _scan.Boxes(Engine::Time::CurrentTimeAsDouble());
    if (hazards.empty()) {
        _lane.reset();
        return preferred;
    }
    LaneQuery query;
    query.crowdX = position.x;
    query.crowdZ = position.z;
    // The crowd's half-width about its anchor, from its outermost members.
    float halfWidth = MEMBER_RADIUS;
    if (const Tavrel::Human* left = Tavrel::BoundsControllerChecker::Left()) {
        halfWidth = std::max(halfWidth, position.x - left->GetTransform().GetPosition().x + MEMBER_RADIUS);
    }
    if (const Tavrel::Human* right = Tavrel::BoundsControllerChecker::Right()) {
        halfWidth = std::max(halfWidth, right->GetTransform().GetPosition().x - position.x + MEMBER_RADIUS);
    }
    query.halfWidth = std::min(halfWidth, ROAD_HALF_WIDTH);
    const Tavrel::Controller* controller = crowd->GetGameObject().GetComponent<Tavrel::Controller>();
    query.forwardSpeed = controller != nullptr ? controller->SpeedZ() : 12.0f;
    query.sideSpeed = PLANNING_SIDE_SPEED;
    query.laneLimit =
        std::max(0.0f, std::min(Tavrel::Controller::ClampBounds().x, ROAD_HALF_WIDTH - query.halfWidth));
    query.preferredX = preferred;
    if (chosen != nullptr) {
        const float speed = std::max(query.forwardSpeed, 1.0f);
        query.gate = LaneGate{
            preferred, (chosen->GetTransform().GetPosition().z - (position.z + query.halfWidth)) / speed};
    }
    query.previousLane = _lane;
    const float lane = LaneChoice::Choose(query, hazards);
    if (std::abs(lane - _lane.value_or(preferred)) >
        0.25f) { // a new lane, not the band edge following the width
        Engine::Log::Debug(
            "Autoplay: lane {:.2f} (preferred {:.2f}) at z {:.1f}, crowd x {:.2f} half-width {:.2f}", lane,
            preferred, position.z, position.x, query.halfWidth);
    }
    // The lane is remembered only while it differs from the preferred x, so that the choice
    // returns to the gate side as soon as the way there is clear.
    _lane = std::abs(lane - preferred) > 1e-4f ? std::optional<float>(lane) : std::nullopt;
    return lane;
}

int AutoplayBot::ChooseSide(const Tavrel::Gate& gate, int count) const {
    // The comparisons are strict, so a tie keeps the earlier side. For sides +10 and x2, a count
    // of 14 gives 24 and 28, so Best takes index 1 and Worst index 0; a count of 10 gives 20 twice
    // and both take index 0.
    int chosen = 0;
    std::optional<int64_t> chosenResult;
    for (size_t i = 0; i < gate.GatesSide().size(); ++i) {
        const Tavrel::GateSide* side = gate.GatesSide()[i].Get();
        if (side == nullptr) {
            continue;
        }
        const int64_t result = Result(*side, count);
        const bool better = _policy == Policy::Best
                                ? result > chosenResult.value_or(std::numeric_limits<int64_t>::min())
                                : result < chosenResult.value_or(std::numeric_limits<int64_t>::max());
        if (!chosenResult || better) {
            chosen = static_cast<int>(i);
            chosenResult = result;
        }
    }
    return chosen;
}

void AutoplayBot::OnTapToPlay(const Tavrel::EventArg& /*data*/) {
    const Tavrel::GameManager* manager = Tavrel::GameManager::Instance();
    Tavrel::Level* level = manager != nullptr ? manager->LevelActive() : nullptr;
    _playing = true;
    _levelNumber = Modules::Saves::Saves::LevelCompleteSum().Value() + 1;
    _template = Modules::Saves::Saves::CurrentLevel().Value();
    _chunks = level != nullptr ? static_cast<int>(level->Chunks().size()) : 0;
    _startTime = Engine::Time::CurrentTimeAsDouble();
    // The boss (made with the level, before the tap) has written the health it starts with.
    _bossHpBefore = Modules::Saves::Saves::LastHPBoss().Value();
    _balanceBefore = Modules::Saves::Saves::SoftCurrency().Value();
    _gates.clear();
    _fights.clear();
    _level = Engine::Ref<Tavrel::Level>(level);
    _lane.reset();
    _obstacleMode.clear();
    _tags = Tavrel::ObstacleSelection::ActiveTags();
    _obstacleNames.clear();
    if (level != nullptr) {
        if (const auto* generator = level->GetGameObject().GetComponent<Tavrel::LevelGenerator>()) {
            _obstacleMode = Tavrel::ObstacleSelection::IsScriptedLevel(*generator, _levelNumber - 1)
                                ? "scripted"
                                : "tags";
        }
        for (const Engine::Ref<Tavrel::Chunk>& chunk : level->Chunks()) {
            std::vector<std::string> names;
            if (chunk) {
                for (const Engine::Ref<Tavrel::Obstacle>& obstacle : chunk->Obsts()) {
                    if (obstacle) {
                        names.push_back(obstacle->GetGameObject().GetName());
                    }
                }
            }
            _obstacleNames.push_back(std::move(names));
        }
        _scan.Track(level->Chunks());
    } else {
        _scan.Clear();
    }
    _waitingForBatch = -1;
    _lastProgressTime = _startTime;
    _lastZ = -std::numeric_limits<float>::max();
    _lastCount = -1;
    Note();
}

void AutoplayBot::OnGateAction(const Tavrel::EventArg& data) {
    const Tavrel::GateSide* side = data.AsComponent<Tavrel::GateSide>();
    const Tavrel::Crowd* crowd = PlayerCrowd();
    if (!_playing || side == nullptr || crowd == nullptr) {
        return;
    }
    GateRecord record;
    record.before = crowd->CountHuman();
    if (const Tavrel::Gate* gate = side->GetGameObject().GetComponentInParent<Tavrel::Gate>()) {
        for (size_t i = 0; i < gate->GatesSide().size(); ++i) {
            if (const Tavrel::GateSide* each = gate->GatesSide()[i].Get()) {
                record.sides.push_back(SideLabel(*each));
                if (each == side) {
                    record.taken = static_cast<int>(i);
                }
            }
        }
    } else {
        // With no Gate above it the side is recorded alone, and taken stays 0, its index in that
        // list.
        record.sides.push_back(SideLabel(*side));
    }
    // The gate asks for its batch after this event: a batch still running refuses it.
    const Tavrel::HumanCreator* creator = crowd->Creator();
    record.dropped = creator != nullptr && creator->IsBatchRunning();
    _gates.push_back(record);
    // A dropped gate leaves the index alone: if gate 0 is still filling when gate 1 is refused,
    // the end of the batch is written to gate 0.
    if (!record.dropped) {
        _waitingForBatch = static_cast<int>(_gates.size()) - 1;
    }
}

void AutoplayBot::OnPlayerEndAdd(const Tavrel::EventArg& data) {
    // The end of a batch that no recorded gate is waiting for is ignored. Otherwise the count
    // carried by the event is preferred to the crowd's current one.
    if (_waitingForBatch >= 0 && static_cast<size_t>(_waitingForBatch) < _gates.size()) {
        _gates[static_cast<size_t>(_waitingForBatch)].after =
            data.AsInt().value_or(PlayerCrowd() != nullptr ? PlayerCrowd()->CountHuman() : 0);
        _waitingForBatch = -1;
    }
}

void AutoplayBot::OnEnemyDestroyed(const Tavrel::EventArg& /*data*/) {
    if (_playing) {
        _fights.push_back(PlayerCrowd() != nullptr ? PlayerCrowd()->CountHuman() : 0);
    }
}

void AutoplayBot::OnResult(const Tavrel::EventArg& /*data*/, const char* result) {
    if (!_playing) {
        return;
    }
    _playing = false;
    Lift();
    nlohmann::ordered_json line;
    line["level"] = _levelNumber;
    line["template"] = _template;
    line["chunks"] = _chunks;
    line["obstacles"] =
        _obstacleMode.empty() ? nlohmann::ordered_json() : nlohmann::ordered_json(_obstacleMode);
    line["tags"] = _tags;
    line["obstacleNames"] = _obstacleNames;
    nlohmann::ordered_json gates = nlohmann::ordered_json::array();
    for (const GateRecord& record : _gates) {
        nlohmann::ordered_json gate;
        gate["sides"] = record.sides;
        gate["taken"] = record.taken;
        gate["before"] = record.before;
        if (record.dropped) {
            gate["dropped"] = true;
        } else if (record.after) {
            gate["after"] = *record.after;
        }
        gates.push_back(gate);
    }
    line["gates"] = gates;
    line["fights"] = _fights;
    nlohmann::ordered_json lost = nlohmann::ordered_json::object();
    const Tavrel::Level* level = _level.Get();
    if (const Tavrel::HazardLosses* ledger =
            level != nullptr ? Tavrel::HazardLosses::Of(level->GetGameObject()) : nullptr) {
        for (const Tavrel::HazardLosses::Kind& kind : ledger->Kinds()) {
            if (kind.player <= 0) {
                continue; // only enemy members (a pit's, the boss's throws)
            }
            lost[kind.name] = kind.player;
            const auto total = std::find_if(_lostTotals.begin(), _lostTotals.end(),
                                            [&](const auto& entry) { return entry.first == kind.name; });
            if (total == _lostTotals.end()) {
                _lostTotals.emplace_back(kind.name, kind.player);
            } else {
                total->second += kind.player;
            }
        }
    }
    line["lost"] = lost;
    nlohmann::ordered_json arrows = {{"shot", 0}, {"hit", 0}, {"killed", 0}};
    nlohmann::ordered_json towers = nlohmann::ordered_json::array();
    if (const Tavrel::ShooterTally* tally =
            level != nullptr ? Tavrel::ShooterTally::Of(level->GetGameObject()) : nullptr) {
        arrows["shot"] = tally->ArrowsShot();
        arrows["hit"] = tally->ArrowsHit();
        arrows["killed"] = tally->ArrowsKilled();
        for (const Tavrel::ShooterTally::Tower& tower : tally->Towers()) {
            towers.push_back({{"health", tower.startHealth}, {"hits", tower.hits}});
        }
    }
    line["arrows"] = arrows;
    line["towers"] = towers;
    Tavrel::FinaleKeys::Append(
        line,
        level != nullptr ? level->GetGameObject().GetComponentInChildren<Tavrel::EndPyramid>(true) : nullptr,
        _bossHpBefore);
    line["balance_before"] = _balanceBefore;
    line["balance_after"] = nullptr; // written when the result panel is open
    line["result"] = result;
    line["seconds"] = std::round((Engine::Time::CurrentTimeAsDouble() - _startTime) * 100.0) / 100.0;
    const std::string_view name(result);
    _pendingLine = std::move(line);
    _pendingResult = result;
    _pendingPanel = static_cast<int>(name == "WIN"         ? TypePanelID::WIN
                                     : name == "LOSE"      ? TypePanelID::LOSE
                                     : name == "LOSE_BOSS" ? TypePanelID::LOSEBOSS
                                                           : TypePanelID::NONE);
    if (_pendingPanel == static_cast<int>(TypePanelID::NONE)) {
        WritePending(0, true); // a stalled level has no panel to wait for
    }
}

void AutoplayBot::WritePending(int panel, bool force) {
    if (_pendingResult.empty() || (!force && panel != _pendingPanel)) {
        return;
    }
    // Read now: the win panel pays the level's coins as it opens, a lost boss fight as it ends.
    _pendingLine["balance_after"] = Modules::Saves::Saves::SoftCurrency().Value();
    if (_print) {
        _print(_pendingLine.dump());
    }
    ++_played;
    _wins += _pendingResult == "WIN" ? 1 : 0;
    _pendingLine = nlohmann::ordered_json();
    _pendingResult.clear();
    _pendingPanel = 0;
    Note();
    if (_played >= _levels) {
        Engine::Application::Quit();
    }
}
