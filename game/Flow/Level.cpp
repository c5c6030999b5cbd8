/*
 * Balances a level while it is played, one chunk at a time. For a chunk it draws gates at random
 * until their best outcome for an assumed crowd size falls in a configured range, stores that
 * outcome, and later sizes the chunk's enemy crowds from it. GeneratCompleted prepares the first
 * chunk; after that, growth events choose the next chunk's gates and fight events move
 * _indxInitChunk forward and set the next enemies. Gates have to be chosen before enemies, since
 * the stored outcome links the two.
 */
#include "game/Flow/Level.h"

#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "game/Crowd/Crowd.h"
#include "game/Crowd/HumanCreator.h"
#include "game/Flow/Chunk.h"
#include "game/Flow/CrowdPlayerSeam.h"
#include "game/Flow/GameConfig.h"
#include "game/Foundation/EventListener.h"
#include "game/Foundation/EventManager.h"
#include "game/Foundation/GameEventType.h"
#include "game/Foundation/Saves.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace Tavrel {
namespace {

using Pool = std::vector<Engine::DataRef<DataGate>>;

// Limits the random search, so it ends even when no combination of gates can reach the range.
constexpr int COUNT_ATTEMPTS = 100;

int32_t WrapAdd(int32_t a, int32_t b) {
    // Goes through unsigned because signed overflow is undefined; INT32_MAX + 1 becomes INT32_MIN
    // here.
    return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}

int32_t WrapMultiply(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) * static_cast<uint32_t>(b));
}

/// The best result of a list of gates passed in order, starting from `start`.
int BestAfter(int start, const std::vector<const DataGate*>& choice) {
    int count = start;
    for (const DataGate* gate : choice) {
        if (gate != nullptr) {
            // The order of the gates matters: from 10, a gate of +5 and then one of ×2 gives 30,
            // the reverse order 25. A null entry leaves the count as it was.
            count = Level::GetMaxValue(count, *gate);
        }
    }
    return count;
}

} // namespace

Chunk* Level::ChunkAt(int index) const {
    // Callers use nullptr as the sign that there is no such chunk, for example when they look one
    // past the last.
    return index >= 0 && index < static_cast<int>(_chunks.size()) ? _chunks[static_cast<size_t>(index)].Get()
                                                                  : nullptr;
}

void Level::Start() {
    // The level passes itself along, which is how GameManager::OnLevelDidLoad learns which level
    // is now active.
    EventManager::EmitEvent(GameEventType::LEVEL_DID_LOAD, EventArg(this));
}

void Level::GeneratCompleted(const std::vector<Engine::Ref<Chunk>>& chunks) {
    _chunks = chunks;
    // Kept the same length as _chunks: PickUpDataGate writes to it unchecked with an index that
    // only ChunkAt has validated.
    _valuesTenoretic.assign(_chunks.size(), std::nullopt);
    _countDidGrowCurrentChunk = 0;
    _countDidFightCurrentChunk = 0;
    // The balance assumes the starting members the crowd can hold, not the upgrade level alone.
    const int starting =
        std::min(Modules::Saves::Saves::LevelUpgradeHumans().Value(), HumanCreator::MAX_MEMBERS);
    // Must come before ApplayNextDataCrowd, which reads the outcome this call stores for chunk 0.
    ApplayDataGate(0, WrapAdd(starting, 1));
    ApplayNextDataCrowd();
    // Generating again must not add the listeners twice, or one event would be counted as two
    // growths or fights.
    if (!_subscribed) {
        _subscribed = true;
        EventManager::StartListening(GameEventType::ALL_HUMAN_IN_CROWD_ENEMY_DESTROY,
                                     EventListener::Of<&Level::CrowdEndedChunk>(this));
        EventManager::StartListening(GameEventType::SELECT_NEXT_DATAGATE,
                                     EventListener::Of<&Level::OnThrough>(this));
        EventManager::StartListening(GameEventType::PLAYER_END_ADD,
                                     EventListener::Of<&Level::OnEndAddPlayer>(this));
    }
}

void Level::OnDisable() {
    if (!_subscribed) {
        return;
    }
    _subscribed = false;
    EventManager::StopListening(GameEventType::ALL_HUMAN_IN_CROWD_ENEMY_DESTROY,
                                EventListener::Of<&Level::CrowdEndedChunk>(this));
    EventManager::StopListening(GameEventType::SELECT_NEXT_DATAGATE,
                                EventListener::Of<&Level::OnThrough>(this));
    EventManager::StopListening(GameEventType::PLAYER_END_ADD,
                                EventListener::Of<&Level::OnEndAddPlayer>(this));
}

void Level::ApplayDataGate(int index, int assumeLastPlayerHuman) {
    if (Chunk* chunk = ChunkAt(index)) {
        chunk->InitDataGates(PickUpDataGate(index, assumeLastPlayerHuman));
    }
}

int Level::GetMaxValue(int countIn, const DataGate& dg) {
    int results[2] = {0, 0};
    // Only sides that have both a symbol and a value count, two at most. From 10, ×2 and +15 give
    // 20 and 25, so 25 is returned. A missing side stays 0, so a single side of −20 gives 0 and
    // not −10.
    const size_t sides = std::min({dg.simbols.size(), dg.values.size(), size_t{2}});
    for (size_t i = 0; i < sides; ++i) {
        results[i] = dg.simbols[i] == TypeMathSymbol::MULTIPLY ? WrapMultiply(countIn, dg.values[i])
                                                               : WrapAdd(countIn, dg.values[i]);
    }
    return std::max(results[0], results[1]);
}

std::vector<const DataGate*> Level::PickUpDataGate(int index, int assumeLastPlayerHuman) {
    std::vector<const DataGate*> chosen;
    const Chunk* chunk = ChunkAt(index);
    if (chunk == nullptr) {
        return chosen;
    }
    Pool poolOne = GameConfig::DataGatesOne();
    Pool poolTwo = GameConfig::DataGatesTwo();
    // Progress follows the chunk being played, not `index`: in a level of 4 chunks, choosing gates
    // for chunk 2 while chunk 1 is played reads both curves at 0.25.
    const float progress =
        static_cast<float>(_indxInitChunk) / static_cast<float>(std::max<size_t>(_chunks.size(), 1));
    const int hi = Engine::Mathf::TruncToInt(GameConfig::MaxPlayerSolder().Evaluate(progress));
    const int lo = Engine::Mathf::TruncToInt(GameConfig::MinPlayerSolder().Evaluate(progress));
    const int gates = chunk->CountGates();

    std::vector<const DataGate*> smallest;
    int smallestBest = 0;
    for (int attempt = 0; attempt < COUNT_ATTEMPTS; ++attempt) {
        // Checked before an attempt starts, because all of its draws may come from the same pool.
        if (static_cast<int>(poolOne.size()) < gates) {
            poolOne = GameConfig::DataGatesOne();
        }
        if (static_cast<int>(poolTwo.size()) < gates) {
            poolTwo = GameConfig::DataGatesTwo();
        }
        chosen.clear();
        for (int g = 0; g < gates; ++g) {
            Pool& pool = chunk->CountGateSide(g) == 1 ? poolOne : poolTwo;
            chosen.push_back(GameConfig::GetRandomDataGateFromPool(pool).Get());
        }
        const int best = BestAfter(assumeLastPlayerHuman, chosen);
        // Both ends are included. With a range of 20 to 40 and a start of 10, gates of +5 and ×2
        // reach 30 and are taken at once.
        if (lo <= best && best <= hi) {
            _valuesTenoretic[static_cast<size_t>(index)] = static_cast<float>(best);
            return chosen;
        }
        // The first attempt always fills the fallback, since the initial smallestBest of 0 is no
        // real result; later ones replace it only when lower.
        if (attempt == 0 || best < smallestBest) {
            smallest = chosen;
            smallestBest = best;
        }
    }
    // Stored for the fallback as well, so the enemies match the gates really placed and
    // ApplayNextDataCrowd does not choose again.
    _valuesTenoretic[static_cast<size_t>(index)] =
        static_cast<float>(BestAfter(assumeLastPlayerHuman, smallest));
    return smallest;
}

int Level::ConvertTenoreticToPracticEnemy(float tenoreticValue) const {
    const Chunk* chunk = ChunkAt(_indxInitChunk);
    const float k = chunk != nullptr ? chunk->SummCoeffDifficultyObstacles : 1.0f;
    const float coeff = GameConfig::CoeffEnemyDifficulty().Evaluate(
        static_cast<float>(Modules::Saves::Saves::LevelCompleteSum().Value()));
    // The chunk's coefficient is an exponent, not a factor: 100 with k = 0.5 and a curve value of
    // 1.5 gives 10 × 1.5 = 15. Both k and the result belong to chunk _indxInitChunk, so that index
    // must be current.
    return Engine::Mathf::TruncToInt(std::pow(tenoreticValue, k) * coeff);
}

int Level::GetDifferentAfterFight() const {
    const Chunk* chunk = ChunkAt(_indxInitChunk);
    const float k = chunk != nullptr ? chunk->SummCoeffDifficultyObstacles : 1.0f;
    const float summValue = chunk != nullptr ? static_cast<float>(chunk->SummValue) : 0.0f;
    const float after = std::pow(static_cast<float>(CountCrowdPlayer()), k) - summValue;
    // Estimates the crowd that enters the next chunk, never below 15. With k = 1, 40 members and a
    // SummValue of 12 give 28, while a SummValue of 30 gives 10 and is raised to 15.
    return std::max(15, Engine::Mathf::TruncToInt(after));
}

int Level::CountCrowdPlayer() const {
    const Crowd* crowd = CrowdPlayerSeam::CrowdPlayer();
    return crowd != nullptr ? crowd->CountHuman() : 0;
}

std::optional<float> Level::ValueTenoretic(int index) const {
    if (index < 0 || index >= static_cast<int>(_valuesTenoretic.size())) {
        return std::nullopt;
    }
    return _valuesTenoretic[static_cast<size_t>(index)];
}

void Level::ApplayNextDataCrowd() {
    Chunk* chunk = ChunkAt(_indxInitChunk);
    if (chunk == nullptr) {
        return;
    }
    std::optional<float> value = ValueTenoretic(_indxInitChunk);
    if (!value) {
        // The gap fallback (see the header): choose this chunk's gates now from the crowd's size.
        Engine::Log::Info("level: chunk {} has no gate data yet; choosing them for a crowd of {}",
                          _indxInitChunk, CountCrowdPlayer());
        ApplayDataGate(_indxInitChunk, CountCrowdPlayer());
        value = ValueTenoretic(_indxInitChunk);
    }
    chunk->InitDataCrowds(ConvertTenoreticToPracticEnemy(value.value_or(0.0f)));
}

void Level::OnEndAddPlayer(const EventArg& /*data*/) {
    _countDidGrowCurrentChunk += 1;
    const Chunk* current = ChunkAt(_indxInitChunk);
    if (current == nullptr || ChunkAt(_indxInitChunk + 1) == nullptr) {
        return;
    }
    // Equality makes the choice happen once per chunk; further growth in the same chunk does not
    // redraw gates already handed out.
    if (_countDidGrowCurrentChunk == current->CountGates()) {
        ApplayDataGate(_indxInitChunk + 1, GetDifferentAfterFight());
        _countDidFightCurrentChunk = 0;
    }
}

void Level::CrowdEndedChunk(const EventArg& /*data*/) {
    _countDidFightCurrentChunk += 1;
    const Chunk* current = ChunkAt(_indxInitChunk);
    // A chunk with no enemy crowds passes this test on the first event, so it can still be left
    // behind.
    if (current == nullptr || _countDidFightCurrentChunk < current->CountCrowd()) {
        return;
    }
    _countDidGrowCurrentChunk = 0;
    // Advanced before ApplayNextDataCrowd, which takes both the chunk and its stored outcome from
    // this index.
    _indxInitChunk += 1;
    if (ChunkAt(_indxInitChunk) != nullptr) {
        ApplayNextDataCrowd();
    }
}

void Level::OnThrough(const EventArg& data) {
    // One event stands for a growth and a finished fight. Growth goes first so the next chunk's
    // gates are chosen while _indxInitChunk still names the current one; the second call may then
    // step forward and size enemies from them.
    OnEndAddPlayer(data);
    CrowdEndedChunk(data);
}

} // namespace Tavrel
