#pragma once
// TuningRecord: the designers' tuning of the whole game, one data asset (`"type":
// "TuningRecord"`, data:config/tuning) that GameConfig hands out. Curves are evaluated at a count
// converted to float (levels won, a chunk number, a chunk progress); where a count is needed the
// result is truncated. The code only reads these values. Data names are the designers' (`_speedZ`);
// every field has a safe default so a record that sets only some values still plays.
#include "engine/assets/DataAsset.h"
#include "engine/assets/ReflectedData.h"
#include "engine/core/Curve.h"
#include "engine/core/TypeBuilder.h"
#include "game/Flow/DataGate.h"
#include "game/Store/StorePageSettings.h"

#include <cstdint>
#include <vector>

namespace Engine {
class AssetDatabase;
}

namespace Tavrel {

class TuningRecord : public Engine::DataAsset {
public:
    Engine::Curve coeffEnemyDifficulty; // over levels won: multiplier of a chunk's enemy total
    std::vector<Engine::DataRef<DataGate>> dataGatesOne; // gate data of one-sided gates
    std::vector<Engine::DataRef<DataGate>> dataGatesTwo; // gate data of two-sided gates
    Engine::DataRef<DataGate> defaultDataGate;           // no reader
    Engine::Curve curveCountObstaclesInChunk;            // over levels won: upper end of the obstacle draw
    Engine::Curve curveCountChunks;                      // over levels won: number of long chunks
    Engine::Curve maxPlayerSolder;                       // over chunk progress: upper end of the wanted crowd
    Engine::Curve minPlayerSolder;                       // over chunk progress: lower end of the wanted crowd
    Engine::Curve maxGenerateGate;                       // over levels won + 1: two gates only when >= 2
    Engine::Curve probabilityDoubleGate;                 // over the long-chunk number: chance of two gates
    Engine::Curve maxGenerateCrowd;                      // over levels won: most enemy crowds in a long chunk
    Engine::Curve bossHP;                                // over levels won: health of a new boss
    Engine::Curve speedZ;                                // over levels won: forward speed (PreInitSaves)
    Engine::Curve countGenerateShortChunk; // over levels won: upper end (minus 1) of short chunks
    int32_t levelRateUs = 5;               // levels won before the rating prompt
    int32_t earnedToWinWithBoss = 200;     // coins of a level whose boss is killed
    int32_t earnedToWinWithoutBoss = 60;   // coins of a boss level, set when the fight begins
    float earnedStair = 20.0f;             // base coins of a stair step
    Engine::DataRef<Modules::Store::StorePageSettings> storePageSettings;       // body skins
    Engine::DataRef<Modules::Store::StorePageSettings> storePageSettingsColors; // colour skins
    int32_t startCostUpgrade = 100;      // price of an upgrade at level 1
    int32_t coeffUpgradeCost = 50;       // price step per upgrade level
    int32_t bossEachLevel = 5;           // boss cadence
    int32_t changePalitraEachLevels = 5; // levels per colour theme (see GameConfig)
    float giftProgressDelta = 25.0f;     // gift bar gain per won level, in percent
    // Seconds of game time a fight may go without a trade before the enemy members that no player
    // member can reach leave it (a fault's backstop: a sound fight trades many times a second).
    float fightTimeoutWithoutTrade = 5.0f;

    static void Reflect(Engine::TypeBuilder<TuningRecord>& type) {
        type.Field("_coeffEnemyDifficulty", &TuningRecord::coeffEnemyDifficulty)
            .Field("_dataGatesOne", &TuningRecord::dataGatesOne)
            .Field("_dataGatesTwo", &TuningRecord::dataGatesTwo)
            .Field("_defaultDataGate", &TuningRecord::defaultDataGate)
            .Field("_curveCountObstaclesInChunk", &TuningRecord::curveCountObstaclesInChunk)
            .Field("_curveCountChunks", &TuningRecord::curveCountChunks)
            .Field("_maxPlayerSolder", &TuningRecord::maxPlayerSolder)
            .Field("_minPlayerSolder", &TuningRecord::minPlayerSolder)
            .Field("_maxGenerateGate", &TuningRecord::maxGenerateGate)
            .Field("_probabilityDoubleGate", &TuningRecord::probabilityDoubleGate)
            .Field("_maxGenerateCrowd", &TuningRecord::maxGenerateCrowd)
            .Field("_bossHP", &TuningRecord::bossHP)
            .Field("_speedZ", &TuningRecord::speedZ)
            .Field("_countGenerateShortChunk", &TuningRecord::countGenerateShortChunk)
            .Field("_levelRateUs", &TuningRecord::levelRateUs)
            .Field("_earnedToWinWithBoss", &TuningRecord::earnedToWinWithBoss)
            .Field("_earnedToWinWithoutBoss", &TuningRecord::earnedToWinWithoutBoss)
            .Field("_earnedStair", &TuningRecord::earnedStair)
            .Field("_storePageSettings", &TuningRecord::storePageSettings)
            .Field("_storePageSettingsColors", &TuningRecord::storePageSettingsColors)
            .Field("_startCostUpgrade", &TuningRecord::startCostUpgrade)
            .Field("_coeffUpgradeCost", &TuningRecord::coeffUpgradeCost)
            .Field("_bossEachLevel", &TuningRecord::bossEachLevel)
            .Field("_changePalitraEachLevels", &TuningRecord::changePalitraEachLevels)
            .Field("_giftProgressDelta", &TuningRecord::giftProgressDelta)
            .Field("_fightTimeoutWithoutTrade", &TuningRecord::fightTimeoutWithoutTrade);
    }

    /// Registers the record with `assets` under "TuningRecord".
    static void Register(Engine::AssetDatabase& assets);
};

} // namespace Tavrel
