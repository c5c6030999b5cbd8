/*
 * Serves the game's tuning from one registered component's record, with a default record behind it
 * so that readers get a usable reference in every case. Values that would break their users are
 * corrected as they are read, and the record itself is left alone. The skin lookups search the
 * first page of a catalogue named by that same record, and the unlock call walks that page too.
 */
#include "game/Flow/GameConfig.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/Random.h"
#include "game/Foundation/Saves.h"
#include "game/Store/StoreItemSettingColor.h"
#include "game/Store/StoreItemSettingsExtended.h"

namespace Tavrel {
namespace {

// The first page's item of `id`, as record type T, or null.
template <typename T>
const T* FindOnFirstPage(const Modules::Store::StorePageSettings* catalogue, std::string_view id) {
    // The page list is tested before front(), which is undefined on an empty vector.
    if (catalogue == nullptr || catalogue->StorePages().empty()) {
        return nullptr;
    }
    for (const Engine::DataRef<Modules::Store::StoreItemSettings>& item :
         catalogue->StorePages().front()._items) {
        if (item && item->Id() == id) {
            // The first item with the id ends the search, even when it is of another record type
            // and the cast gives null. Asked for the base type, the cast cannot fail, so null then
            // means that no item has the id.
            return dynamic_cast<const T*>(item.Get());
        }
    }
    return nullptr;
}

} // namespace

Engine::Ref<GameConfig> GameConfig::_instance;

GameConfig* GameConfig::Instance() {
    return _instance.Get();
}

void GameConfig::Awake() {
    if (_instance) {
        DestroyImmediate(&GetGameObject());
        return;
    }
    _instance = Engine::Ref<GameConfig>(this);
    DontDestroyOnLoad(&GetGameObject());
}

const TuningRecord& GameConfig::Tuning() {
    const GameConfig* config = _instance.Get();
    if (config != nullptr && config->_tuning) {
        return *config->_tuning.Get();
    }
    // Built on the first need and kept until the program ends, so references handed out to its
    // curves and pools stay valid.
    static const TuningRecord defaults;
    static bool reported = false;
    if (!reported) {
        reported = true;
        Engine::Log::Error("GameConfig: no tuning record {}; using defaults",
                           config == nullptr ? "(no GameConfig in the scene)" : "(_tuning is not set)");
    }
    return defaults;
}

int32_t GameConfig::ChangePalitraEachLevels() {
    const int32_t levels = Tuning().changePalitraEachLevels;
    // Zero and negative values both read 1, while 5 stays 5. The warning is repeated on every such
    // read.
    if (levels <= 0) {
        Engine::Log::Warning("GameConfig: _changePalitraEachLevels is {}; a palette lasts 1 level", levels);
        return 1;
    }
    return levels;
}

float GameConfig::FightTimeoutWithoutTrade() {
    const float seconds = Tuning().fightTimeoutWithoutTrade;
    // Written as a negated comparison so that NaN also takes the fallback; a plain "<= 0" test
    // would let it through.
    if (!(seconds > 0.0f)) {
        // The default comes from a fresh record, because Tuning() would return the same bad value
        // again.
        const float fallback = TuningRecord().fightTimeoutWithoutTrade;
        Engine::Log::Warning(
            "GameConfig: _fightTimeoutWithoutTrade is {}; a fight without a trade ends after {} s", seconds,
            fallback);
        return fallback;
    }
    return seconds;
}

Engine::DataRef<DataGate>
GameConfig::GetRandomDataGateFromPool(std::vector<Engine::DataRef<DataGate>>& pool) {
    if (pool.empty()) {
        Engine::Log::Warning("GameConfig: a gate was asked of an empty gate pool");
        return {};
    }
    // The index relies on Range leaving out its upper bound: a pool of 3 may give 0, 1 or 2.
    const auto index = static_cast<size_t>(Engine::Random::Range(0, static_cast<int>(pool.size())));
    // Copied before the erase, which shifts later entries into this slot. The caller's pool
    // shrinks with each draw, so no entry is drawn twice; the tuning's own pools are const and
    // have to be copied first.
    const Engine::DataRef<DataGate> drawn = pool[index];
    pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(index));
    return drawn;
}

const Engine::AssetMeshAnimation* GameConfig::GetSelectedMeshAnimation(std::string_view id) {
    const auto* item = FindOnFirstPage<Modules::Store::StoreItemSettingsExtended>(StorePageSettings(), id);
    return item != nullptr ? item->AssetMeshAnimation() : nullptr;
}

std::shared_ptr<Engine::Material> GameConfig::GetSelectedSkinMaterial(std::string_view id) {
    const auto* item = FindOnFirstPage<Modules::Store::StoreItemSettingColor>(StorePageSettingsColors(), id);
    return item != nullptr ? item->Material() : nullptr;
}

// A missing or empty catalogue gives false, so an id is called unknown only when there was a page
// to search. The base type is asked for, so an item of another record type still counts as known,
// although GetSelectedMeshAnimation returns null for it.
bool GameConfig::IsUnknownMeshSkin(std::string_view id) {
    const Modules::Store::StorePageSettings* catalogue = StorePageSettings();
    return catalogue != nullptr && !catalogue->StorePages().empty() &&
           FindOnFirstPage<Modules::Store::StoreItemSettings>(catalogue, id) == nullptr;
}

bool GameConfig::IsUnknownColorSkin(std::string_view id) {
    const Modules::Store::StorePageSettings* catalogue = StorePageSettingsColors();
    return catalogue != nullptr && !catalogue->StorePages().empty() &&
           FindOnFirstPage<Modules::Store::StoreItemSettings>(catalogue, id) == nullptr;
}

void GameConfig::OpenAllItemsInStore() {
    const Modules::Store::StorePageSettings* catalogue = StorePageSettings();
    if (catalogue == nullptr || catalogue->StorePages().empty()) {
        return;
    }
    for (const Engine::DataRef<Modules::Store::StoreItemSettings>& item :
         catalogue->StorePages().front()._items) {
        if (item) {
            Modules::Saves::Saves::StoreItem(*item.Get()).SetIsLocked(false);
        }
    }
    // One flush after the loop covers the whole page.
    Engine::Prefs::Save();
}

} // namespace Tavrel
