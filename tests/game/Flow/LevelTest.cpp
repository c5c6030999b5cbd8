// The balance of a level over chunks assembled by hand from the shipped gate and crowd
// templates: the best result of a gate, the choice of gate data against the wanted band, the
// spread of an enemy total, the size expected after a fight, the way the three events move the
// level from chunk to chunk, and the fallback when a chunk is reached without gate data.
#include "TrackFixture.h"

#include "engine/core/Curve.h"
#include "engine/physics/Collider.h"
#include "game/Crowd/Crowd.h"
#include "game/Crowd/Human.h"
#include "game/Flow/Chunk.h"
#include "game/Flow/CrowdPlayerSeam.h"
#include "game/Flow/Level.h"
#include "game/Flow/LevelGenerator.h"
#include "game/Flow/TriggerSelectNextDataGate.h"
#include "game/Foundation/GameEventType.h"
#include "game/Foundation/Saves.h"
#include "game/Track/Gate.h"

#include <climits>
#include <string>
#include <vector>

namespace {

using Engine::Curve;
using Tavrel::Chunk;
using Tavrel::Crowd;
using Tavrel::DataGate;
using Tavrel::Level;
using Tavrel::TypeMathSymbol;
using Event = Tavrel::GameEventType;
using Saves = Modules::Saves::Saves;

constexpr TypeMathSymbol ADD = TypeMathSymbol::ADD;
constexpr TypeMathSymbol MUL = TypeMathSymbol::MULTIPLY;

class LevelTest : public TestSupport::TrackFixture {
protected:
    LevelTest() {
        // One entry per pool: every choice is known, so best sizes are plain sums.
        tuning.dataGatesOne = {Gate({{ADD, 10}})};
        // A pool holds at least as many entries as a chunk has gates.
        tuning.dataGatesTwo = {Gate({{ADD, 10}, {ADD, 5}}), Gate({{ADD, 5}, {ADD, 10}})};
        SetBand(0, 100000);
        tuning.coeffEnemyDifficulty = Curve::Constant(0, 60, 1.0f);
        level = &Engine::GameObject::Create("Level").AddComponent<Level>();
        player =
            Spawn(Shipped("template:crowd/crowd_player"), Engine::Vector3(0, 0, -12)).GetComponent<Crowd>();
        Tavrel::CrowdPlayerSeam::InitCrowdPlayer(*player);
        RunFrames(1);
    }

    void SetBand(float lo, float hi) {
        tuning.minPlayerSolder = Curve::Constant(0, 1, lo);
        tuning.maxPlayerSolder = Curve::Constant(0, 1, hi);
    }

    /// A chunk with gates of `sides` sides each (1 or 2) and `crowds` hexagon enemy crowds.
    Chunk& MakeChunk(const std::vector<int>& sides, int crowds) {
        Engine::GameObject& object = Engine::GameObject::Create("Chunk");
        Chunk& chunk = object.AddComponent<Chunk>();
        std::vector<Engine::Ref<Tavrel::Gate>> gateList;
        for (const int count : sides) {
            const char* id = count == 1 ? "template:track/gate_one" : "template:track/gate_two";
            gateList.emplace_back(Spawn(Shipped(id), Engine::VECTOR3_ZERO, &object.GetTransform())
                                      .GetComponent<Tavrel::Gate>());
        }
        std::vector<Engine::Ref<Crowd>> crowdList;
        for (int i = 0; i < crowds; ++i) {
            crowdList.emplace_back(Spawn(Shipped("template:crowd/crowd_enemy_hexagon"),
                                         Engine::Vector3(0, 0, 10.0f * i), &object.GetTransform())
                                       .GetComponent<Crowd>());
        }
        chunk.Init(std::move(gateList), std::move(crowdList), {});
        chunks.emplace_back(&chunk);
        return chunk;
    }

    static int Members(const Chunk& chunk) {
        int count = 0;
        for (const Engine::Ref<Crowd>& crowd : chunk.Crowds()) {
            count += crowd->CountHuman();
        }
        return count;
    }

    void Emit(std::string_view name) { Tavrel::EventManager::EmitEvent(name); }

    Level* level = nullptr;
    Crowd* player = nullptr;
    std::vector<Engine::Ref<Chunk>> chunks;
};

TEST_F(LevelTest, TheBestResultOfAGateIsTheBetterSideAndNeverBelowZero) {
    struct Case {
        int countIn;
        std::vector<std::pair<TypeMathSymbol, int>> sides;
        int best;
    };
    const Case cases[] = {
        {10, {{ADD, 5}, {MUL, 2}}, 20}, {10, {{MUL, 2}, {ADD, 5}}, 20},
        {10, {{ADD, 5}}, 15},           {10, {{ADD, -50}}, 0}, // the missing second side counts as 0
        {INT_MAX, {{ADD, 1}}, 0},                              // 32-bit arithmetic wraps below 0
        {7, {{MUL, 3}, {ADD, 30}}, 37},                        //
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Level::GetMaxValue(c.countIn, *Gate(c.sides).Get()), c.best) << c.countIn;
    }
}

TEST_F(LevelTest, GateDataAreTheFirstDrawInTheBandElseTheSmallestBest) {
    tuning.dataGatesOne = {Gate({{ADD, 5}}), Gate({{ADD, 50}}), Gate({{MUL, 3}})};
    MakeChunk({1}, 1);
    level->GeneratCompleted(chunks);
    struct Case {
        float lo, hi;
        float best;
    };
    // From 10 members: +5 gives 15, +50 gives 60, x3 gives 30. A band holding only 30 takes x3;
    // a band nothing reaches takes the smallest best result, +5.
    const Case cases[] = {{25, 35, 30}, {100, 200, 15}, {55, 65, 60}};
    for (const Case& c : cases) {
        SetBand(c.lo, c.hi);
        const std::vector<const DataGate*> chosen = level->PickUpDataGate(0, 10);
        ASSERT_EQ(chosen.size(), 1u);
        EXPECT_EQ(Level::GetMaxValue(10, *chosen[0]), static_cast<int>(c.best)) << c.lo;
        EXPECT_EQ(level->ValueTenoretic(0), c.best) << c.lo;
    }
}

TEST_F(LevelTest, AnEnemyTotalIsSpreadOverTheChunksCrowdsWithTheirMinimum) {
    for (uint32_t seed = 1; seed <= 8; ++seed) {
        Engine::Random::InitState(seed);
        Chunk& chunk = MakeChunk({2}, 2);
        chunk.InitDataCrowds(100);
        RunFrames(1); // the crowds take the members their spawners made when they set up
        const int first = chunk.Crowds()[0]->CountHuman();
        const int second = chunk.Crowds()[1]->CountHuman();
        EXPECT_GE(first, 20);
        EXPECT_LE(first, 80);
        EXPECT_GE(first + second, 99); // each share is truncated
        EXPECT_LE(first + second, 100);
        EXPECT_EQ(chunk.SummValue, 101);
    }
    Chunk& small = MakeChunk({2}, 2);
    small.InitDataCrowds(2);
    RunFrames(1);
    EXPECT_EQ(small.Crowds()[0]->CountHuman(), 3); // the shipped crowds' minimum
    EXPECT_EQ(small.Crowds()[1]->CountHuman(), 3);
}

TEST_F(LevelTest, TheSizeAfterAFightIsTheCountLessTheEnemiesButAtLeast15) {
    Chunk& chunk = MakeChunk({2}, 1);
    level->GeneratCompleted(chunks);
    chunk.SummValue = 11;
    player->AddHumanFormation(3);
    EXPECT_EQ(level->GetDifferentAfterFight(), 15);
    player->AddHumanFormation(47);
    EXPECT_EQ(level->GetDifferentAfterFight(), 39);
    // The enemy total of a value v is trunc(v ^ k × CoeffEnemyDifficulty).
    tuning.coeffEnemyDifficulty = Curve::Constant(0, 60, 0.45f);
    chunk.SummCoeffDifficultyObstacles = 1.5f;
    EXPECT_EQ(level->ConvertTenoreticToPracticEnemy(16.0f), 28); // 64 × 0.45 = 28.8
}

TEST_F(LevelTest, GrowthsAndBeatenCrowdsMoveTheLevelChunkByChunk) {
    Chunk& first = MakeChunk({2, 2}, 1);
    MakeChunk({1}, 0); // a short chunk, ended by its trigger
    MakeChunk({2}, 0); // the last chunk
    level->GeneratCompleted(chunks);
    RunFrames(1);
    // Chunk 0 as if the crowd came with the upgrade level + 1 = 2 members: 2 + 10 + 10.
    EXPECT_EQ(level->ValueTenoretic(0), 22.0f);
    EXPECT_EQ(Members(first), 22);
    EXPECT_FALSE(level->ValueTenoretic(1).has_value());

    Emit(Event::PLAYER_END_ADD);
    EXPECT_FALSE(level->ValueTenoretic(1).has_value()) << "one growth of two gates";
    player->AddHumanFormation(40);
    Emit(Event::PLAYER_END_ADD);
    // After the second gate: from the size expected after the fight, 40 − (1 + 22) = 17.
    EXPECT_EQ(level->ValueTenoretic(1), 27.0f);

    Emit(Event::ALL_HUMAN_IN_CROWD_ENEMY_DESTROY);
    EXPECT_EQ(level->IndxInitChunk(), 1);
    EXPECT_EQ(level->CountDidGrowCurrentChunk(), 0);

    Emit(Event::PLAYER_END_ADD); // the short chunk's gate chooses the last chunk's gates
    EXPECT_TRUE(level->ValueTenoretic(2).has_value());
    Emit(Event::SELECT_NEXT_DATAGATE);
    EXPECT_EQ(level->IndxInitChunk(), 2);
    // Past the last chunk nothing more happens.
    Emit(Event::SELECT_NEXT_DATAGATE);
    Emit(Event::SELECT_NEXT_DATAGATE);
    Emit(Event::PLAYER_END_ADD);
    EXPECT_EQ(level->IndxInitChunk(), 3);
}

TEST_F(LevelTest, AChunkReachedWithoutGateDataChoosesThemFromTheCrowdThenAndKeepsLaterChunksInPlace) {
    MakeChunk({2, 2}, 1);
    Chunk& gap = MakeChunk({2}, 1);
    MakeChunk({2}, 1);
    MakeChunk({2}, 0);
    level->GeneratCompleted(chunks);

    // The second gate's growth was dropped: chunk 1 never got its gate data.
    Emit(Event::PLAYER_END_ADD);
    player->AddHumanFormation(33);
    Emit(Event::ALL_HUMAN_IN_CROWD_ENEMY_DESTROY);
    ASSERT_EQ(level->IndxInitChunk(), 1);
    // Chosen now from the crowd's 33 members: 33 + 10, and the enemies sized from it.
    EXPECT_EQ(level->ValueTenoretic(1), 43.0f);
    RunFrames(1);
    EXPECT_EQ(Members(gap), 43);
    EXPECT_NE(gap.Gates()[0]->GetDataGate(), nullptr);

    // Chunk 1's gate then chooses chunk 2 under chunk 2's own index.
    Emit(Event::PLAYER_END_ADD);
    EXPECT_EQ(level->ValueTenoretic(2), 25.0f); // max(15, 33 − 44) + 10
    EXPECT_FALSE(level->ValueTenoretic(3).has_value());
    Emit(Event::ALL_HUMAN_IN_CROWD_ENEMY_DESTROY);
    EXPECT_EQ(level->IndxInitChunk(), 2);
    RunFrames(1);
    EXPECT_EQ(Members(*chunks[2]), 25);
}

TEST_F(LevelTest, TheStartBatchOfTheUpgradeCountsAsAGrowthOfChunkZero) {
    // With the start-units upgrade at level 3 the generator's crowd asks for 2 members; the
    // batch completes after the level subscribed, so chunk 0's single gate counts as passed.
    Saves::LevelUpgradeHumans().SetValue(3);
    tuning.curveCountChunks = Curve::Constant(0, 60, 3);
    tuning.probabilityDoubleGate = Curve::Constant(0, 10, 0.0f);
    tuning.maxGenerateGate = Curve::Constant(0, 60, 2);
    events->Listen(Event::LEVEL_DID_LOAD);
    Engine::GameObject& made = Spawn(Shipped("template:level/level_0"), Engine::VECTOR3_ZERO);
    RunFrames(10);
    const Level& built = *made.GetComponent<Level>();
    EXPECT_EQ(events->Count(Event::LEVEL_DID_LOAD), 1);
    EXPECT_EQ(events->last[std::string(Event::LEVEL_DID_LOAD)].AsComponent<Level>(), &built);
    EXPECT_EQ(built.CountCrowdPlayer(), 3);
    EXPECT_EQ(built.CountDidGrowCurrentChunk(), 1);
    EXPECT_TRUE(built.ValueTenoretic(1).has_value());
}

TEST_F(LevelTest, TheShortChunkTriggerFiresOnceForThePlayer) {
    events->Listen(Event::SELECT_NEXT_DATAGATE);
    Engine::GameObject& tile = Spawn(Shipped("template:track/trigger_next_gate"), Engine::VECTOR3_ZERO);
    Tavrel::TriggerSelectNextDataGate& trigger =
        *tile.GetComponentInChildren<Tavrel::TriggerSelectNextDataGate>();
    Crowd& enemy =
        *Spawn(Shipped("template:crowd/crowd_enemy_hexagon"), Engine::Vector3(0, 0, 5)).GetComponent<Crowd>();
    RunFrames(1);
    enemy.AddHumanFormation(2);
    player->AddHumanFormation(2);
    trigger.OnTriggerEnter(*enemy.Humans()[0]->GetComponent<Engine::Collider>());
    EXPECT_EQ(events->Count(Event::SELECT_NEXT_DATAGATE), 0);
    trigger.OnTriggerEnter(*player->Humans()[0]->GetComponent<Engine::Collider>());
    trigger.OnTriggerEnter(*player->Humans()[1]->GetComponent<Engine::Collider>());
    EXPECT_EQ(events->Count(Event::SELECT_NEXT_DATAGATE), 1);
}

} // namespace
