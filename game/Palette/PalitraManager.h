#pragma once
// PalitraManager: chooses the colour theme of the coming level and hands its values to the
// colouring components.
//
// With N = GameConfig::ChangePalitraEachLevels (at least 1) and L = Saves::LevelCompleteSum, the
// theme is `_palitras`[(L / N) mod count] and StepBeforeChangePalitra = L mod N: the theme changes
// every N levels and cycles through the list. It is chosen at start-up and on every "TAP_TO_NEXT"
// (listened to while enabled); choosing sets the scene's sky and fog from the theme's `_skyBox`,
// the shadows' colour from its `colorShadow`, and empties the caches. Each AddColoring looks a key
// up in the current theme once and then answers from its cache (a miss is cached too), so many
// objects sharing a key cost one map access each.
//
// A singleton of the main scene: the first one to wake registers itself, keeps its object across
// scene loads and chooses; a later one destroys its own object at once. A manager without
// palettes chooses nothing and answers none. Main thread only.
#include "engine/assets/ReflectedData.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "game/Foundation/EventArg.h"
#include "game/Palette/PalitraAsset.h"

#include <map>
#include <string>
#include <vector>

namespace Tavrel::Palitra {

class Coloring;
class ColoringImg;
class ColoringText;
class ColoringTextColor;
class ColoringEnv;

class PalitraManager final : public Engine::Component {
public:
    /// The registered manager, or nullptr.
    static PalitraManager* Instance();
    /// Index of the current theme in `_palitras`.
    static int SelectIndexPalitra() { return _selectIndexPalitra; }
    /// Position of the current level within its theme's span (0-based).
    static int StepBeforeChangePalitra() { return _stepBeforeChangePalitra; }

    /// The current theme's value of the component's key (cached until the theme changes).
    const Materials& AddColoring(const Coloring& coloring);
    const SpriteId& AddColoring(const ColoringImg& coloring);
    const FontId& AddColoring(const ColoringText& coloring);
    const EnvTemplate& AddColoring(const ColoringEnv& coloring);
    Engine::Color AddColoring(const ColoringTextColor& coloring);

    /// The current theme's icon in `_levelSprites` (unset when there is none).
    SpriteId GetCurrentSprite() const;
    /// The next theme's icon: index + 1, or the first after the last theme.
    SpriteId GetNextSprite() const;

    /// The theme in use, or null.
    const PalitraAsset* SelectPalitra() const { return _selectPalitra; }

    /// Chooses the theme from the levels won (see above).
    void SelectPalitraFromLevels();
    /// Chooses at random among the themes not drawn yet, refilling them first when all were drawn
    /// (the very first run takes theme 0 and sets Saves::PalitraDidStart); sets the sky, empties
    /// the caches, leaves the shadows' colour. Not used by the game flow.
    void RandomizeSelectPalitra();
    /// Refills the pool of undrawn themes, in order, when it is empty.
    void CheckingPool();

    /// Sets the themes and icons (tests and code-built scenes; data sets them).
    void SetPalitras(std::vector<Engine::DataRef<PalitraAsset>> palitras,
                     std::vector<SpriteId> levelSprites = {});

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    /// The "TAP_TO_NEXT" handler.
    void OnTapToNext(const EventArg& data);

    static void Reflect(Engine::TypeBuilder<PalitraManager>& type) {
        type.Field("_palitras", &PalitraManager::_palitras)
            .NonEmpty()
            .Field("_levelSprites", &PalitraManager::_levelSprites);
    }

private:
    // Makes `palitra` current: sky and fog, caches emptied, and the shadows' colour if `shadow`.
    void Apply(const PalitraAsset* palitra, bool shadow);
    void ClearCaches();

    static Engine::Ref<PalitraManager> _instance;
    static int _selectIndexPalitra;
    static int _stepBeforeChangePalitra;

    std::vector<Engine::DataRef<PalitraAsset>> _palitras;
    std::vector<SpriteId> _levelSprites;
    std::vector<Engine::DataRef<PalitraAsset>> _poolPalitras;
    const PalitraAsset* _selectPalitra = nullptr;
    // Node-based maps: a value handed out by reference stays put while other keys are added.
    std::map<std::string, Materials, std::less<>> _cashMaterials;
    std::map<std::string, SpriteId, std::less<>> _cashSprite;
    std::map<std::string, FontId, std::less<>> _cashText;
    std::map<std::string, EnvTemplate, std::less<>> _cashGO;
    std::map<std::string, Engine::Color, std::less<>> _cashColor;
};

} // namespace Tavrel::Palitra
