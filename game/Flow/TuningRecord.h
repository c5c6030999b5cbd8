#pragma once
// TuningRecord: the designers' tuning of the whole game, one data asset (`"type":
// "TuningRecord"`, data:config/tuning) that GameConfig hands out. Curves are evaluated at a count
// converted to float (levels won, a chunk number, a chunk progress); where a count is needed the
// result is truncated. The code only reads these values. Data names are the designers' (`_speedZ`);
// every field has a safe default (the curves the game shipped with) so a record that sets only some
// values still plays, and a declared range: a value outside it (an empty curve, a cadence of 0)
// reads as the bound or the default, with a warning that `--validate-data` reports.
#include "engine/assets/DataAsset.h"
#include "engine/assets/ReflectedData.h"
#include "engine/core/Curve.h"
#include "engine/core/TypeBuilder.h"
#include "game/Crowd/HumanCreator.h"
#include "game/Flow/DataGate.h"
#include "game/Store/StorePageSettings.h"

#include <cstdint>
#include <initializer_list>
#include <vector>

namespace Engine {
class AssetDatabase;
}

namespace Tavrel {

class TuningRecord : public Engine::DataAsset {
public:
    /// The most long or short chunks, gates or enemy crowds a level may ask for.
    static constexpr float MAX_CHUNK_COUNT = 50.0f;
    /// The largest crowd the tuning may want (members): no more than a crowd can hold.
    static constexpr float MAX_WANTED_CROWD = static_cast<float>(HumanCreator::MAX_MEMBERS);

    Engine::Curve coeffEnemyDifficulty{
        Keys({{0, 0.45f},
              {10, 0.6f},
              {30, 0.8f},
              {60, 0.9f}})}; // over levels won: multiplier of a chunk's enemy total
    std::vector<Engine::DataRef<DataGate>> dataGatesOne; // gate data of one-sided gates
    std::vector<Engine::DataRef<DataGate>> dataGatesTwo; // gate data of two-sided gates
    Engine::DataRef<DataGate> defaultDataGate;           // no reader
    Engine::Curve curveCountObstaclesInChunk{Keys(
        {{0, 0.9f}, {2, 1.5f}, {10, 2.5f}, {30, 3.5f}})}; // over levels won: upper end of the obstacle draw
    Engine::Curve curveCountChunks{
        Keys({{0, 3}, {5, 4}, {15, 5}, {30, 6}, {60, 7}})}; // over levels won: number of long chunks
    Engine::Curve maxPlayerSolder{
        Keys({{0, 30}, {0.5f, 120}, {1, 250}})}; // over chunk progress: upper end of the wanted crowd
    Engine::Curve minPlayerSolder{
        Keys({{0, 10}, {0.5f, 40}, {1, 80}})}; // over chunk progress: lower end of the wanted crowd
    Engine::Curve maxGenerateGate{Keys({{1, 1}, {2, 2}})}; // over levels won + 1: two gates only when >= 2
    Engine::Curve probabilityDoubleGate{
        Keys({{0, 0.3f}, {2, 0.6f}, {4, 0.8f}})}; // over the long-chunk number: chance of two gates
    Engine::Curve maxGenerateCrowd{
        Keys({{0, 1}, {10, 2}, {25, 3}})}; // over levels won: most enemy crowds in a long chunk
    Engine::Curve bossHP{
        Keys({{4, 40}, {14, 80}, {29, 150}, {59, 300}})}; // over levels won: health of a new boss
    Engine::Curve speedZ{Keys({{0, 10}, {30, 12}})};      // over levels won: forward speed (PreInitSaves)
    Engine::Curve countGenerateShortChunk{
        Keys({{0, 0}, {1, 0}, {5, 1}, {20, 2}})}; // over levels won: upper end (minus 1) of short chunks
    int32_t levelRateUs = 5;                      // levels won before the rating prompt
    int32_t earnedToWinWithBoss = 200;            // coins of a level whose boss is killed
    int32_t earnedToWinWithoutBoss = 60;          // coins of a boss level, set when the fight begins
    float earnedStair = 20.0f;                    // base coins of a stair step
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
            .NonEmpty()
            .Range(0.0f, 100.0f)
            .Field("_dataGatesOne", &TuningRecord::dataGatesOne)
            .NonEmpty()
            .Field("_dataGatesTwo", &TuningRecord::dataGatesTwo)
            .NonEmpty()
            .Field("_defaultDataGate", &TuningRecord::defaultDataGate)
            .Field("_curveCountObstaclesInChunk", &TuningRecord::curveCountObstaclesInChunk)
            .NonEmpty()
            .Range(0.0f, MAX_CHUNK_COUNT)
            .Field("_curveCountChunks", &TuningRecord::curveCountChunks)
            .NonEmpty()
            .Range(1.0f, MAX_CHUNK_COUNT)
            .Field("_maxPlayerSolder", &TuningRecord::maxPlayerSolder)
            .NonEmpty()
            .Range(1.0f, MAX_WANTED_CROWD)
            .Field("_minPlayerSolder", &TuningRecord::minPlayerSolder)
            .NonEmpty()
            .Range(0.0f, MAX_WANTED_CROWD)
            .Field("_maxGenerateGate", &TuningRecord::maxGenerateGate)
            .NonEmpty()
            .Range(0.0f, MAX_CHUNK_COUNT)
            .Field("_probabilityDoubleGate", &TuningRecord::probabilityDoubleGate)
            .NonEmpty()
            .Range(0.0f, 1.0f)
            .Field("_maxGenerateCrowd", &TuningRecord::maxGenerateCrowd)
            .NonEmpty()
            .Range(0.0f, MAX_CHUNK_COUNT)
            .Field("_bossHP", &TuningRecord::bossHP)
            .NonEmpty()
            .Range(1.0f, 100000.0f)
            .Field("_speedZ", &TuningRecord::speedZ)
            .NonEmpty()
            .Range(0.1f, 100.0f)
            .Field("_countGenerateShortChunk", &TuningRecord::countGenerateShortChunk)
            .NonEmpty()
            .Range(0.0f, MAX_CHUNK_COUNT)
            .Field("_levelRateUs", &TuningRecord::levelRateUs)
            .Min(0)
            .Field("_earnedToWinWithBoss", &TuningRecord::earnedToWinWithBoss)
            .Range(0, 1000000)
            .Field("_earnedToWinWithoutBoss", &TuningRecord::earnedToWinWithoutBoss)
            .Range(0, 1000000)
            .Field("_earnedStair", &TuningRecord::earnedStair)
            .Range(0.0f, 1000000.0f)
            .Field("_storePageSettings", &TuningRecord::storePageSettings)
            .Field("_storePageSettingsColors", &TuningRecord::storePageSettingsColors)
            .Field("_startCostUpgrade", &TuningRecord::startCostUpgrade)
            .Range(0, 1000000)
            .Field("_coeffUpgradeCost", &TuningRecord::coeffUpgradeCost)
            .Range(0, 1000000)
            .Field("_bossEachLevel", &TuningRecord::bossEachLevel)
            .Min(0)
            .Field("_changePalitraEachLevels", &TuningRecord::changePalitraEachLevels)
            .Min(1)
            .Field("_giftProgressDelta", &TuningRecord::giftProgressDelta)
            .Range(0.0f, 100.0f)
            .Field("_fightTimeoutWithoutTrade", &TuningRecord::fightTimeoutWithoutTrade)
            .Range(0.5f, 10.0f); // well under the bot's 15 s stall limit
    }

private:
    static Engine::Curve Keys(std::initializer_list<Engine::KeyframeDef> keys) {
        return Engine::Curve(std::vector<Engine::KeyframeDef>(keys));
    }

public:
    /// Registers the record with `assets` under "TuningRecord".
    static void Register(Engine::AssetDatabase& assets);
};

} // namespace Tavrel
