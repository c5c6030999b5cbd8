#pragma once
// GameConfig: the one place the game reads its tuning from — difficulty curves over levels won,
// the gate pools, rewards, prices, cadences and the two skin catalogues — all held by a
// TuningRecord (data:config/tuning) that the designers fill. The code never writes them.
//
// A singleton of the main scene: the first one to wake registers itself and keeps its object
// across scene loads; a later one destroys its own object at once. The static properties read
// the registered instance's record; without an instance (or without a record) they read a record
// of defaults and say so once in the log — a missing configuration is a broken scene, but the run
// goes on. Main thread only.
#include "engine/assets/ReflectedData.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "engine/render/AssetMeshAnimation.h"
#include "engine/render/Material.h"
#include "game/Flow/DataGate.h"
#include "game/Flow/TuningRecord.h"
#include "game/Store/StorePageSettings.h"

#include <memory>
#include <string_view>
#include <vector>

namespace Tavrel {

class GameConfig final : public Engine::Component {
public:
    /// Id of the default body skin item.
    static constexpr std::string_view DEFAULT_MESH_SKIN_KEY = "Default";
    /// Id of the default colour skin item.
    static constexpr std::string_view DEFAULT_COLOR_SKIN_KEY = "DefaultColor";
    /// True when a skin catalogue is loaded and has no mesh (colour) skin `id` on its first page.
    static bool IsUnknownMeshSkin(std::string_view id);
    static bool IsUnknownColorSkin(std::string_view id);

    /// The registered configuration, or nullptr.
    static GameConfig* Instance();

    // The tuning, named as the designers name it (see TuningRecord for each value's meaning).
    static const Engine::Curve& CoeffEnemyDifficulty() { return Tuning().coeffEnemyDifficulty; }
    static const std::vector<Engine::DataRef<DataGate>>& DataGatesOne() { return Tuning().dataGatesOne; }
    static const std::vector<Engine::DataRef<DataGate>>& DataGatesTwo() { return Tuning().dataGatesTwo; }
    static const DataGate* DefaultDataGate() { return Tuning().defaultDataGate.Get(); }
    static const Engine::Curve& CurveCountObstaclesInChunk() { return Tuning().curveCountObstaclesInChunk; }
    static const Engine::Curve& CurveCountChunks() { return Tuning().curveCountChunks; }
    static const Engine::Curve& MaxPlayerSolder() { return Tuning().maxPlayerSolder; }
    static const Engine::Curve& MinPlayerSolder() { return Tuning().minPlayerSolder; }
    static const Engine::Curve& MaxGenerateGate() { return Tuning().maxGenerateGate; }
    static const Engine::Curve& ProbabilityDoubleGate() { return Tuning().probabilityDoubleGate; }
    static const Engine::Curve& MaxGenerateCrowd() { return Tuning().maxGenerateCrowd; }
    static const Engine::Curve& BossHP() { return Tuning().bossHP; }
    static const Engine::Curve& SpeedZ() { return Tuning().speedZ; }
    static const Engine::Curve& CountGenerateShortChunk() { return Tuning().countGenerateShortChunk; }
    static int32_t LevelRateUs() { return Tuning().levelRateUs; }
    static int32_t EarnedToWinWithBoss() { return Tuning().earnedToWinWithBoss; }
    static int32_t EarneToWinWithoutBoss() { return Tuning().earnedToWinWithoutBoss; }
    static float EarnedStairs() { return Tuning().earnedStair; }
    /// The body catalogue, or null when the record names none.
    static const Modules::Store::StorePageSettings* StorePageSettings() {
        return Tuning().storePageSettings.Get();
    }
    /// The colour catalogue, or null when the record names none.
    static const Modules::Store::StorePageSettings* StorePageSettingsColors() {
        return Tuning().storePageSettingsColors.Get();
    }
    static int32_t StartCostUpgrade() { return Tuning().startCostUpgrade; }
    static int32_t CoeffUpgradeCost() { return Tuning().coeffUpgradeCost; }
    static int32_t BossEachLevel() { return Tuning().bossEachLevel; }
    /// Levels per colour theme, at least 1: a value of 0 or less would divide by zero in the
    /// palette choice, so it reads 1 with a warning.
    static int32_t ChangePalitraEachLevels();
    static float GiftProgressDelta() { return Tuning().giftProgressDelta; }
    /// Seconds a fight may go without a trade, above 0: a value of 0 or less would end every
    /// fight at once, so it reads the default with a warning.
    static float FightTimeoutWithoutTrade();

    /// Draws an entry of `pool` uniformly (Engine::Random), removes it and returns it. An empty
    /// pool gives null with a warning.
    static Engine::DataRef<DataGate> GetRandomDataGateFromPool(std::vector<Engine::DataRef<DataGate>>& pool);
    /// The clips of the item `id` on the FIRST page of the body catalogue, or null (no such item
    /// there, or the item is not a body record).
    static const Engine::AssetMeshAnimation* GetSelectedMeshAnimation(std::string_view id);
    /// The material of the item `id` on the FIRST page of the colour catalogue, or null.
    static std::shared_ptr<Engine::Material> GetSelectedSkinMaterial(std::string_view id);
    /// Stores every item of the first page of the body catalogue as unlocked and flushes
    /// (developer console).
    static void OpenAllItemsInStore();

    /// The record in use (defaults when none is registered or set).
    static const TuningRecord& Tuning();

    /// Sets the record (tests and code-built scenes; data sets `_tuning`).
    void SetTuning(const TuningRecord* record) { _tuning = Engine::DataRef<TuningRecord>(record); }

    /// Registers the first configuration; a later one destroys its own object immediately.
    void Awake() override;

    static void Reflect(Engine::TypeBuilder<GameConfig>& type) {
        type.Field("_tuning", &GameConfig::_tuning);
    }

private:
    static Engine::Ref<GameConfig> _instance;

    Engine::DataRef<TuningRecord> _tuning;
};

} // namespace Tavrel
