/*
 * Chooses the current theme, writes its sky, fog and shadow colours to the global render settings
 * and answers keyed lookups from the colouring components. Both ways of choosing end in Apply,
 * which swaps the theme pointer and empties the caches; the AddColoring overloads then refill them
 * key by key. The usual choice follows the completed level count, in Awake and on each
 * TAP_TO_NEXT, while RandomizeSelectPalitra draws from a pool. The index and step are static, so
 * they do not belong to one instance.
 */
#include "game/Palette/PalitraManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/render/RenderSettings.h"
#include "game/Flow/GameConfig.h"
#include "game/Foundation/EventManager.h"
#include "game/Foundation/GameEventType.h"
#include "game/Foundation/Saves.h"
#include "game/Palette/Coloring.h"
#include "game/Palette/ColoringEnv.h"
#include "game/Palette/ColoringImg.h"
#include "game/Palette/ColoringText.h"
#include "game/Palette/ColoringTextColor.h"

namespace Tavrel::Palitra {
namespace {

// The cached value of `key`, looked up in `palitra` (through `lookup`) on a miss and cached even
// when the theme has none.
template <typename Value, typename Lookup>
const Value& Cached(std::map<std::string, Value, std::less<>>& cache, const std::string& key,
                    const PalitraAsset* palitra, Lookup lookup) {
    auto found = cache.find(key);
    if (found == cache.end()) {
        found = cache.emplace(key, palitra != nullptr ? lookup(*palitra) : Value{}).first;
    }
    // Map entries do not move when others are added, so this reference stays good until
    // ClearCaches runs.
    return found->second;
}

// C++ remainders take the sign of the dividend, so the divisor is added before the second
// remainder: for -1 and 3, -1 becomes 2. Expects a positive divisor.
int NonNegativeModulo(int value, int divisor) {
    return ((value % divisor) + divisor) % divisor;
}

} // namespace

Engine::Ref<PalitraManager> PalitraManager::_instance;
int PalitraManager::_selectIndexPalitra = 0;
int PalitraManager::_stepBeforeChangePalitra = 0;

PalitraManager* PalitraManager::Instance() {
    return _instance.Get();
}

void PalitraManager::Awake() {
    // An instance already exists, so this newcomer removes its whole object and leaves the current
    // theme alone.
    if (_instance) {
        DestroyImmediate(&GetGameObject());
        return;
    }
    _instance = Engine::Ref<PalitraManager>(this);
    DontDestroyOnLoad(&GetGameObject());
    SelectPalitraFromLevels();
}

void PalitraManager::OnEnable() {
    EventManager::StartListening(GameEventType::TAP_TO_NEXT,
                                 EventListener::Of<&PalitraManager::OnTapToNext>(this));
}

void PalitraManager::OnDisable() {
    EventManager::StopListening(GameEventType::TAP_TO_NEXT,
                                EventListener::Of<&PalitraManager::OnTapToNext>(this));
}

void PalitraManager::OnDestroy() {
    // A duplicate destroyed in Awake also comes through here and must not clear the pointer to the
    // surviving manager.
    if (_instance.Get() == this) {
        _instance = nullptr;
    }
}

void PalitraManager::OnTapToNext(const EventArg& /*data*/) {
    SelectPalitraFromLevels();
}

// Only replaces the lists. The applied theme, the caches and any themes left in the random pool
// stay as they are until the next selection.
void PalitraManager::SetPalitras(std::vector<Engine::DataRef<PalitraAsset>> palitras,
                                 std::vector<SpriteId> levelSprites) {
    _palitras = std::move(palitras);
    _levelSprites = std::move(levelSprites);
}

void PalitraManager::SelectPalitraFromLevels() {
    if (_palitras.empty()) {
        return;
    }
    const int levels = GameConfig::ChangePalitraEachLevels();
    const int completed = Modules::Saves::Saves::LevelCompleteSum().Value();
    // With a step of 3 levels, 4 themes and 14 completed levels, 14 / 3 gives 4, which wraps to
    // theme 0, and 14 % 3 leaves a step of 2.
    _selectIndexPalitra = NonNegativeModulo(completed / levels, static_cast<int>(_palitras.size()));
    _stepBeforeChangePalitra = NonNegativeModulo(completed, levels);
    Apply(_palitras[static_cast<size_t>(_selectIndexPalitra)].Get(), true);
}

void PalitraManager::RandomizeSelectPalitra() {
    CheckingPool();
    if (_poolPalitras.empty()) {
        return;
    }
    Modules::Saves::PrefsInt& didStart = Modules::Saves::Saves::PalitraDidStart();
    // The first draw ever takes the pool's first theme and records that in the saves; later draws
    // are random.
    if (didStart.Value() <= 0) {
        _selectIndexPalitra = 0;
        didStart.SetValue(1);
    } else {
        _selectIndexPalitra = Engine::Random::Range(0, static_cast<int>(_poolPalitras.size()));
    }
    const auto index = static_cast<size_t>(_selectIndexPalitra);
    Apply(_poolPalitras[index].Get(), false);
    // Removing the drawn theme keeps it from coming up again until the pool is empty and
    // CheckingPool refills it.
    _poolPalitras.erase(_poolPalitras.begin() + static_cast<std::ptrdiff_t>(index));
}

void PalitraManager::CheckingPool() {
    if (_poolPalitras.empty()) {
        _poolPalitras = _palitras;
    }
}

void PalitraManager::Apply(const PalitraAsset* palitra, bool shadow) {
    _selectPalitra = palitra;
    // The caches hold the previous theme's values, misses included, so they must go before anyone
    // asks again. This ends the life of references handed out by AddColoring.
    ClearCaches();
    if (palitra == nullptr) {
        return;
    }
    Engine::RenderSettingsValues& scene = Engine::RenderSettings::Get();
    if (const Engine::Material* sky = palitra->_skyBox.get()) {
        if (sky->HasProperty("_SkyTopColor")) {
            scene.skyTopColor = sky->GetColor("_SkyTopColor");
        }
        if (sky->HasProperty("_SkyBottomColor")) {
            scene.skyBottomColor = sky->GetColor("_SkyBottomColor");
        }
        if (sky->HasProperty("_FogColor")) {
            scene.fogColor = sky->GetColor("_FogColor");
        }
    }
    // The random path passes false, which leaves the global shadow colour as it was.
    if (shadow) {
        Engine::RenderSettings::SetGlobalColor("_ShadowColor", palitra->colorShadow);
    }
}

void PalitraManager::ClearCaches() {
    _cashMaterials.clear();
    _cashSprite.clear();
    _cashText.clear();
    _cashGO.clear();
    _cashColor.clear();
}

const Materials& PalitraManager::AddColoring(const Coloring& coloring) {
    return Cached(_cashMaterials, coloring.Key(), _selectPalitra,
                  [&](const PalitraAsset& palitra) { return palitra.GetMaterial(coloring.Key()); });
}

const SpriteId& PalitraManager::AddColoring(const ColoringImg& coloring) {
    return Cached(_cashSprite, coloring.Key(), _selectPalitra,
                  [&](const PalitraAsset& palitra) { return palitra.GetSprite(coloring.Key()); });
}

const FontId& PalitraManager::AddColoring(const ColoringText& coloring) {
    return Cached(_cashText, coloring.Key(), _selectPalitra,
                  [&](const PalitraAsset& palitra) { return palitra.GetFontText(coloring.Key()); });
}

const EnvTemplate& PalitraManager::AddColoring(const ColoringEnv& coloring) {
    return Cached(_cashGO, coloring.Key(), _selectPalitra,
                  [&](const PalitraAsset& palitra) { return palitra.GetEnvirovments(coloring.Key()); });
}

Engine::Color PalitraManager::AddColoring(const ColoringTextColor& coloring) {
    // Without a theme a colour reads white, as a missing key does.
    auto found = _cashColor.find(coloring.Key());
    // Written out instead of using Cached, whose fallback is a default-built value and not an
    // explicit white.
    if (found == _cashColor.end()) {
        const Engine::Color color =
            _selectPalitra != nullptr ? _selectPalitra->GetColor(coloring.Key()) : Engine::Color(1.0f);
        found = _cashColor.emplace(coloring.Key(), color).first;
    }
    return found->second;
}

SpriteId PalitraManager::GetCurrentSprite() const {
    const auto index = static_cast<size_t>(_selectIndexPalitra);
    // The sprite list may be shorter than the theme list; an index past its end gives an unset id.
    return index < _levelSprites.size() ? _levelSprites[index] : SpriteId{};
}

SpriteId PalitraManager::GetNextSprite() const {
    size_t next = static_cast<size_t>(_selectIndexPalitra) + 1;
    // Wraps after the last theme: with 3 themes and index 2, next is 3, which exceeds 2 and
    // becomes 0. With no themes the unsigned size() - 1 wraps to a huge number, so the empty test
    // is what resets next.
    if (next > _palitras.size() - 1 || _palitras.empty()) {
        next = 0;
    }
    return next < _levelSprites.size() ? _levelSprites[next] : SpriteId{};
}

} // namespace Tavrel::Palitra
