#pragma once
// Level: the balance of a generated level, on the level template's root beside the generator.
// It gives numbers to what the generator laid out, one chunk ahead of the player: the gate data of
// a chunk are drawn from the tuning's gate pools so that the best crowd reachable after them lands
// in the band [MinPlayerSolder, MaxPlayerSolder] of the level's progress, and a chunk's enemy
// total follows from that best size, its obstacle difficulty and CoeffEnemyDifficulty.
//
// It emits "LEVEL_DID_LOAD" with itself when it first runs. After GeneratCompleted it hears
// "PLAYER_END_ADD" (a growth of the player's crowd), "ALL_HUMAN_IN_CROWD_ENEMY_DESTROY" (an enemy
// crowd wiped out) and "SELECT_NEXT_DATAGATE" (the end of a short chunk), until it is disabled:
// when the crowd has grown as often as the current chunk has gates, the next chunk's gates are
// chosen from the size expected after the coming fight; when the current chunk's crowds are all
// beaten, the next chunk becomes current and its enemies are sized.
//
// Gap fallback: the best sizes are kept by chunk index. A chunk can become current without gate
// data (a growth was dropped because a batch was still running, so the previous chunk's counter
// never reached its gate count). Its gates and best size are then chosen at that moment from the
// crowd's current size, and that value is stored under the chunk's own index, so a gap never
// shifts the values of later chunks. Main thread only.
#include "engine/assets/ReflectedData.h"
#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "game/Flow/DataGate.h"
#include "game/Foundation/EventArg.h"

#include <optional>
#include <vector>

namespace Tavrel {

class Chunk;

class Level final : public Engine::Component {
public:
    /// Where the finish tile starts; set by the generator, read by the progress bar.
    Engine::Vector3 FinishPosition{0.0f, 0.0f, 0.0f};

    /// Called by the generator once the track is built: chooses chunk 0's gates (as if the crowd
    /// arrived with LevelUpgradeHumans + 1 members) and enemies, then subscribes the handlers.
    void GeneratCompleted(const std::vector<Engine::Ref<Chunk>>& chunks);
    /// Chooses and hands over the gate data of chunk `index` for a crowd of
    /// `assumeLastPlayerHuman`; an index outside the chunks does nothing.
    void ApplayDataGate(int index, int assumeLastPlayerHuman);
    /// Sizes the enemy crowds of the current chunk (with the gap fallback above).
    void ApplayNextDataCrowd();
    /// Up to 100 draws from the pools; the first whose best result lies in the band, else the
    /// one with the smallest best result. Records that best result for chunk `index`.
    std::vector<const DataGate*> PickUpDataGate(int index, int assumeLastPlayerHuman);
    /// The better of the gate's two side results for `countIn` (a missing side counts as 0).
    static int GetMaxValue(int countIn, const DataGate& dg);
    /// trunc(v ^ k × CoeffEnemyDifficulty(LevelCompleteSum)), k the current chunk's coefficient.
    int ConvertTenoreticToPracticEnemy(float tenoreticValue) const;
    /// max(15, trunc(n ^ k − SummValue)) for the player's count n and the current chunk.
    int GetDifferentAfterFight() const;

    /// The player's member count (0 without a player's crowd).
    int CountCrowdPlayer() const;
    int IndxInitChunk() const { return _indxInitChunk; }
    int CountDidGrowCurrentChunk() const { return _countDidGrowCurrentChunk; }
    int CountDidFightCurrentChunk() const { return _countDidFightCurrentChunk; }
    /// The best size chosen for chunk `index`, if its gates were chosen.
    std::optional<float> ValueTenoretic(int index) const;
    const std::vector<Engine::Ref<Chunk>>& Chunks() const { return _chunks; }

    /// Emits "LEVEL_DID_LOAD" with this level.
    void Start() override;
    void OnDisable() override;

    static void Reflect(Engine::TypeBuilder<Level>& /*type*/) {}

private:
    Chunk* ChunkAt(int index) const;
    void OnEndAddPlayer(const EventArg& data);
    void CrowdEndedChunk(const EventArg& data);
    void OnThrough(const EventArg& data);

    std::vector<Engine::Ref<Chunk>> _chunks;
    int _indxInitChunk = 0;
    std::vector<std::optional<float>> _valuesTenoretic;
    int _countDidGrowCurrentChunk = 0;
    int _countDidFightCurrentChunk = 0;
    bool _subscribed = false;
};

} // namespace Tavrel
