/*
 * Stages one panel with known numbers and prints a JSON line about the result. Build fills the
 * saves, loads the scene and adds the component; Awake then picks the panel from the scene
 * argument, and Start launches Script, which waits for the level, opens the panel and prints
 * Report. Update only counts frames for that report.
 */
#include "game/UI/HudDemo.h"

#include "engine/assets/SceneManager.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/NextFrame.h"
#include "engine/core/WaitUntil.h"
#include "game/Flow/GameManager.h"
#include "game/Foundation/EventManager.h"
#include "game/Foundation/GameEventType.h"
#include "game/Foundation/Saves.h"
#include "game/UI/DataProvider.h"
#include "game/UI/UI.h"

#include <nlohmann/json.hpp>

#include <array>
#include <iostream>
#include <utility>

namespace Tavrel {

using Modules::Saves::Saves;
using Modules::UI::TypePanelID;

namespace {

// Read in both directions, by PanelNamed and NameOf. Names match by exact case, so "win" is not
// found. A new panel needs a row here and a case in Script, or the default opens START instead.
constexpr std::array<std::pair<std::string_view, TypePanelID>, 5> PANELS{{
    {"START", TypePanelID::START},
    {"GAMEPLAY", TypePanelID::GAMEPLAY},
    {"WIN", TypePanelID::WIN},
    {"LOSE", TypePanelID::LOSE},
    {"LOSEBOSS", TypePanelID::LOSEBOSS},
}};

std::string_view NameOf(TypePanelID id) {
    for (const auto& [name, panel] : PANELS) {
        if (panel == id) {
            return name;
        }
    }
    return "NONE";
}

} // namespace

std::optional<TypePanelID> HudDemo::PanelNamed(std::string_view name) {
    for (const auto& [known, panel] : PANELS) {
        if (known == name) {
            return panel;
        }
    }
    return std::nullopt;
}

void HudDemo::Build(Engine::World& /*world*/, Engine::SceneManager& scenes) {
    // The saves are written before the scene loads because components read them as they wake, as
    // CoinsCounter does in Awake.
    Saves::SoftCurrency().SetValue(SOFT_CURRENCY);
    Saves::LevelCompleteSum().SetValue(LEVELS_WON);
    Saves::StartHPBoss().SetValue(BOSS_HP_START);
    Saves::LastHPBoss().SetValue(BOSS_HP_LEFT);
    scenes.LoadScene("Main");
    scenes.Flush();
    Engine::GameObject::Create("HudDemo").AddComponent<HudDemo>();
}

void HudDemo::Reflect(Engine::TypeBuilder<HudDemo>& /*type*/) {}

void HudDemo::Awake() {
    const std::optional<std::string> asked = Engine::Application::SceneArgument("panel");
    // Without the argument _panel keeps its initial value, and no warning is logged.
    if (!asked) {
        return;
    }
    if (const std::optional<TypePanelID> panel = PanelNamed(*asked)) {
        _panel = *panel;
    } else {
        Engine::Log::Warning(
            "HudDemo: panel '{}' is none of START, GAMEPLAY, WIN, LOSE, LOSEBOSS; showing START", *asked);
    }
}

void HudDemo::Start() {
    StartRoutine(Script());
}

void HudDemo::Update() {
    ++_frames;
}

Engine::Routine HudDemo::Script() {
    // All these conditions must hold in the same check; the code below uses ui without a null test
    // on the strength of this wait.
    co_await Engine::WaitUntil([] {
        const GameManager* game = GameManager::Instance();
        const Modules::UI::UI* ui = Modules::UI::UI::Instance();
        return game != nullptr && game->LevelActive() != nullptr && ui != nullptr && !ui->StackIds().empty();
    });
    co_await Engine::NextFrame(); // the level's first frame has run (its panel is up)
    Modules::UI::UI* ui = Modules::UI::UI::Instance();
    // Set before the switch, so a panel that reads the level's coins while opening finds this
    // amount.
    GameManager::SetCashCouins(LEVEL_COINS);
    switch (_panel) {
    case TypePanelID::GAMEPLAY:
        // The other cases open their panel directly; this one emits the event of a tap and leaves
        // the opening to its listeners.
        EventManager::EmitEvent(GameEventType::TAP_TO_PLAY);
        break;
    case TypePanelID::WIN:
        ui->Open(TypePanelID::WIN, Modules::UI::DataProvider(true));
        break;
    case TypePanelID::LOSE:
        ui->Open(TypePanelID::LOSE);
        break;
    case TypePanelID::LOSEBOSS:
        ui->Open(TypePanelID::LOSEBOSS);
        break;
    // Takes START and any id that has no case above.
    default:
        ui->Open(TypePanelID::START);
        break;
    }
    co_await Engine::NextFrame();
    co_await Engine::NextFrame(); // the panel's Show has run
    std::cout << Report() << std::endl;
}

std::string HudDemo::Report() const {
    const Modules::UI::UI* ui = Modules::UI::UI::Instance();
    // The ordered type keeps the keys in the order they are added, and dump without an indent puts
    // them on one line.
    nlohmann::ordered_json report;
    report["scene"] = "hud-demo";
    report["panel"] = NameOf(_panel);
    // The stack is tested before the current panel is asked for. Only the current panel counts:
    // one lying under another reports false.
    report["open"] =
        ui != nullptr && !ui->StackIds().empty() && ui->CurrentPanelId() == static_cast<int>(_panel);
    report["balance"] = Saves::SoftCurrency().Value();
    report["levels_won"] = Saves::LevelCompleteSum().Value();
    report["coins"] = GameManager::CashCouins();
    report["boss_hp"] = Saves::LastHPBoss().Value();
    report["boss_hp_start"] = Saves::StartHPBoss().Value();
    // Frames counted by this component's own Update, not since the program started.
    report["frame"] = _frames;
    return report.dump();
}

} // namespace Tavrel
