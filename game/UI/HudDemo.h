#pragma once
// HudDemo: the hud-demo scene — the main scene with one of the interface's panels open over its
// level, on fixed values, for screenshots and headless checks of the panels.
//
// Build writes the values into the (temporary) save before the main scene loads — balance
// SOFT_CURRENCY, LEVELS_WON levels won, a boss at BOSS_HP_LEFT of BOSS_HP_START — loads the main
// scene and adds the HudDemo object. Once the level and the panel manager are up, the component
// opens the panel named by the scene argument "panel" (`--panel`: START, GAMEPLAY, WIN, LOSE or
// LOSEBOSS; START when absent): GAMEPLAY through the run's own start (TAP_TO_PLAY), the result
// panels directly as the game manager opens them (WIN with its data bundle), the level's coins at
// LEVEL_COINS. A frame later it prints one JSON line on standard output: the panel, whether it
// is the panel on top, the balance, the levels won, the level's coins, the boss's health and the
// frame. An unknown panel name logs a warning and opens START. Main thread only.
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/core/TypeBuilder.h"
#include "game/UI/TypePanelID.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {
class SceneManager;
class World;
} // namespace Engine

namespace Tavrel {

class HudDemo final : public Engine::Component {
public:
    static constexpr int32_t SOFT_CURRENCY = 1250;
    static constexpr int32_t LEVELS_WON = 11;
    static constexpr int32_t LEVEL_COINS = 64;
    static constexpr int32_t BOSS_HP_START = 400;
    static constexpr int32_t BOSS_HP_LEFT = 180;

    /// The panel of a `--panel` value, or none for a name outside the five.
    static std::optional<Modules::UI::TypePanelID> PanelNamed(std::string_view name);

    /// Writes the fixed values, loads the main scene and adds the demo object.
    static void Build(Engine::World& world, Engine::SceneManager& scenes);

    Modules::UI::TypePanelID Panel() const { return _panel; }
    std::string Report() const;

    void Awake() override;
    void Start() override;
    void Update() override;

    static void Reflect(Engine::TypeBuilder<HudDemo>& type);

private:
    Engine::Routine Script();

    Modules::UI::TypePanelID _panel = Modules::UI::TypePanelID::START;
    int32_t _frames = 0;
};

} // namespace Tavrel
