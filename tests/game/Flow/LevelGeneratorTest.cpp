// The generator builds the shipped ordinary level under tuning set by each test: the chunk plan
// (long and short chunks, gates per chunk, enemy tiles), the track's geometry, and the player's
// crowd made anew when a persisted value changes.
#include "TrackFixture.h"

#include "engine/core/Curve.h"
#include "engine/core/LogCapture.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/render/ParticleSystem.h"
#include "game/Crowd/Crowd.h"
#include "game/Flow/Chunk.h"
#include "game/Flow/CrowdPlayerSeam.h"
#include "game/Flow/Level.h"
#include "game/Flow/LevelGenerator.h"
#include "game/Foundation/Saves.h"
#include "game/Track/ITile.h"

#include <string>

namespace {

using Engine::Curve;
using Tavrel::Chunk;
using Tavrel::LevelGenerator;
using Tavrel::TypeMathSymbol;
using Saves = Modules::Saves::Saves;

class LevelGeneratorTest : public TestSupport::TrackFixture {
protected:
    LevelGeneratorTest() {
        tuning.dataGatesOne = {Gate({{TypeMathSymbol::ADD, 10}}), Gate({{TypeMathSymbol::MULTIPLY, 2}})};
        tuning.dataGatesTwo = {Gate({{TypeMathSymbol::ADD, 10}, {TypeMathSymbol::MULTIPLY, 2}}),
                               Gate({{TypeMathSymbol::ADD, 20}, {TypeMathSymbol::ADD, 5}})};
        tuning.minPlayerSolder = Curve::Constant(0, 1, 10);
        tuning.maxPlayerSolder = Curve::Constant(0, 1, 30);
        tuning.coeffEnemyDifficulty = Curve::Constant(0, 60, 0.5f);
        tuning.maxGenerateGate = Curve::Constant(0, 60, 2);
        tuning.probabilityDoubleGate = Curve::Constant(0, 10, 0.5f);
        tuning.maxGenerateCrowd = Curve::Constant(0, 60, 1);
        tuning.countGenerateShortChunk = Curve::Constant(0, 60, 0);
    }

    LevelGenerator& Build(uint32_t seed) {
        Engine::Random::InitState(seed);
        Engine::GameObject& level = Spawn(Shipped("template:level/level_0"), Engine::VECTOR3_ZERO);
        RunFrames(1);
        return *level.GetComponent<LevelGenerator>();
    }

    /// The first generated tile under the level (the run-up road): the level's own children (its
    /// lava floor) come before the tiles and are no tiles.
    static const Engine::Transform& RunUp(const LevelGenerator& generator) {
        const Engine::Transform& level = generator.GetTransform();
        for (int i = 0; i < level.GetChildCount(); ++i) {
            if (level.GetChild(i).GetGameObject().GetComponentInChildren<Tavrel::ITile>(true) != nullptr) {
                return level.GetChild(i);
            }
        }
        return level;
    }

    /// "L" for a long chunk (two-sided gates), "S" for a short one.
    static std::string Plan(const LevelGenerator& generator) {
        std::string plan;
        for (const Engine::Ref<Chunk>& chunk : generator.Chunks()) {
            plan += chunk->CountGateSide(0) == 1 ? "S" : "L";
        }
        return plan;
    }
};

TEST_F(LevelGeneratorTest, ChunkPlansFollowTheChunkCountAndTheShortDraw) {
    struct Case {
        float countChunks;
        float shortCurve;
        const char* plan;
    };
    // A count of 2.7 makes two long chunks and no short one whatever the short draw; a count of 4
    // with one short chunk puts it right after long chunk 0; a count of 1 makes one long chunk.
    const Case cases[] = {{2.7f, 5.0f, "LL"}, {4.0f, 0.9f, "LSLLL"}, {1.0f, 5.0f, "L"}};
    for (const Case& c : cases) {
        tuning.curveCountChunks = Curve::Constant(0, 60, c.countChunks);
        tuning.countGenerateShortChunk = Curve::Constant(0, 60, c.shortCurve);
        // The short draw is random: find a seed that gives the planned number of short chunks.
        std::string plan;
        for (uint32_t seed = 1; seed < 40 && plan != c.plan; ++seed) {
            LevelGenerator& generator = Build(seed);
            plan = Plan(generator);
            if (plan != c.plan) {
                Engine::Object::DestroyImmediate(&generator.GetGameObject());
                continue;
            }
            const Chunk& last = *generator.LastChunk();
            EXPECT_EQ(last.CountCrowd(), 0) << c.plan;
            if (generator.Chunks().size() > 1) { // chunk 0 is sized by the level at once
                EXPECT_EQ(last.SummValue, 0) << c.plan;
            }
            for (const Engine::Ref<Chunk>& chunk : generator.Chunks()) {
                EXPECT_EQ(chunk->SummCoeffDifficultyObstacles, 1.0f);
                if (chunk.Get() != &last && chunk->CountGateSide(0) == 2) {
                    EXPECT_GE(chunk->CountCrowd(), 1) << c.plan;
                }
            }
            // The run-up ends where the cursor started (the first chunk's start); the finish
            // starts 10 units before the end of the last chunk and the level knows where.
            EXPECT_EQ(generator.Chunks().front()->GetTransform().GetPosition().z, 0.0f);
            EXPECT_EQ(RunUp(generator).GetPosition().z, -100.0f);
            EXPECT_EQ(generator.GetComponent<Tavrel::Level>()->FinishPosition.z,
                      generator.FinishPosition().z);
        }
        EXPECT_EQ(plan, c.plan) << "count " << c.countChunks;
    }
}

TEST_F(LevelGeneratorTest, TheTrackIsContiguousAndTheLastChunkLosesItsLastTile) {
    tuning.curveCountChunks = Curve::Constant(0, 60, 3);
    LevelGenerator& generator = Build(7);
    // Every tile of a chunk starts where the previous one ended; the trimmed last chunk ends 10
    // units early and the finish covers that stretch.
    float end = 0.0f;
    for (const Engine::Ref<Chunk>& chunk : generator.Chunks()) {
        const Engine::Transform& tiles = chunk->GetTransform();
        EXPECT_EQ(tiles.GetPosition().z, end);
        for (int i = 0; i < tiles.GetChildCount(); ++i) {
            EXPECT_EQ(tiles.GetChild(i).GetPosition().z, end) << i;
            const Tavrel::ITile* tile =
                tiles.GetChild(i).GetGameObject().GetComponentInChildren<Tavrel::ITile>(true);
            ASSERT_NE(tile, nullptr);
            end += tile->Lenght();
        }
    }
    EXPECT_EQ(generator.FinishPosition().z, end);
}

TEST_F(LevelGeneratorTest, TheFinishMeetsTheTrackWhicheverEnemyTileTheLastChunkDrops) {
    // The finish starts 10 back from the end of the last chunk before its last tile went: a last
    // tile longer than that would leave a hole in the road ahead of the finish. Every enemy tile
    // is drawn as each shipped one in turn, with no extra crowds after it, so each long chunk ends
    // with it and the last one drops it.
    tuning.curveCountChunks = Curve::Constant(0, 60, 2);
    Saves::LevelCompleteSum().SetValue(10);
    const uint32_t road = Engine::Physics::GetMask({"ROAD"});
    for (const char* enemy : {"template:track/enemy_0", "template:track/enemy_1", "template:track/enemy_2"}) {
        const std::string json = std::string(R"({"name": "Level", "template": "template:level/level_0",
            "overrides": [{"path": "", "component": "LevelGenerator", "fields": {"_prefTileEnemy": [")") +
                                 enemy + "\", \"" + enemy + "\", \"" + enemy + R"("]}}]})";
        const Engine::GameObject& level =
            Template(std::string("template:test/level_of_") + (enemy + 15), json);
        Engine::Random::InitState(5);
        LevelGenerator& generator = *Spawn(level, Engine::VECTOR3_ZERO).GetComponent<LevelGenerator>();
        RunFrames(1);
        const Engine::Transform& tiles = generator.LastChunk()->GetTransform();
        const Engine::Transform& lastTile = tiles.GetChild(tiles.GetChildCount() - 1);
        const float end = lastTile.GetPosition().z +
                          lastTile.GetGameObject().GetComponentInChildren<Tavrel::ITile>(true)->Lenght();
        EXPECT_EQ(generator.FinishPosition().z, end) << enemy;
        for (const float ahead : {0.5f, 5.0f, 9.5f}) {
            Engine::RaycastHit hit;
            EXPECT_TRUE(Engine::Physics::Raycast(Engine::Vector3(0.0f, 1.0f, end + ahead),
                                                 Engine::Vector3(0.0f, -1.0f, 0.0f), hit, 1.5f, road,
                                                 Engine::QueryTriggerInteraction::Ignore))
                << enemy << ": no road " << ahead << " past the last tile";
        }
        Engine::Object::DestroyImmediate(&generator.GetGameObject());
    }
}

TEST_F(LevelGeneratorTest, AnEnemyTileThatFailedToLoadLeavesTheFirstInItsPlace) {
    // Tiles 1 and 2 name a template that cannot load (a part nested in it is missing): every chunk
    // still gets its enemy crowd, from tile 0, with one warning for the level.
    tuning.curveCountChunks = Curve::Constant(0, 60, 4);
    Saves::LevelCompleteSum().SetValue(10);
    const std::string json = R"({"name": "Level", "template": "template:level/level_0",
        "overrides": [{"path": "", "component": "LevelGenerator", "fields": {"_prefTileEnemy":
            ["template:track/enemy_0", "template:test/broken_enemy", "template:test/broken_enemy"]}}]})";
    Engine::LogCapture log;
    const Engine::GameObject& level = Template("template:test/level_with_broken_enemy", json);
    int crowds = 0;
    for (uint32_t seed = 1; seed <= 4; ++seed) {
        Engine::Random::InitState(seed);
        LevelGenerator& generator = *Spawn(level, Engine::VECTOR3_ZERO).GetComponent<LevelGenerator>();
        RunFrames(1);
        for (const Engine::Ref<Chunk>& chunk : generator.Chunks()) {
            for (const Engine::Ref<Tavrel::Crowd>& crowd : chunk->Crowds()) {
                ++crowds;
                EXPECT_EQ(crowd->FormationOnStart(), Tavrel::TypeFormationOnCreate::HEXAGON);
            }
        }
        Engine::Object::DestroyImmediate(&generator.GetGameObject());
    }
    EXPECT_GT(crowds, 0);
    EXPECT_GE(log.Count("cannot be placed; enemy tile 0 stands in"), 1) << log.Text();
    EXPECT_LE(log.Count("cannot be placed; enemy tile 0 stands in"), 4) << "one warning per level";
}

TEST_F(LevelGeneratorTest, TwoGatesOnlyWhenTheGateCurveReachesTwo) {
    tuning.curveCountChunks = Curve::Constant(0, 60, 5);
    tuning.probabilityDoubleGate = Curve::Constant(0, 10, 1.0f);
    for (const float maxGates : {1.9f, 2.0f}) {
        tuning.maxGenerateGate = Curve::Constant(0, 60, maxGates);
        LevelGenerator& generator = Build(3);
        for (const Engine::Ref<Chunk>& chunk : generator.Chunks()) {
            EXPECT_EQ(chunk->CountGates(), maxGates < 2.0f ? 1 : 2) << maxGates;
        }
        Engine::Object::DestroyImmediate(&generator.GetGameObject());
    }
}

TEST_F(LevelGeneratorTest, EnemyTilesAboveTheLevelWonAreReplacedByTheFirst) {
    // The shipped tiles 1 and 2 (line formations) need 2 and 4 levels won; tile 0 is a hexagon.
    tuning.curveCountChunks = Curve::Constant(0, 60, 7);
    tuning.maxGenerateCrowd = Curve::Constant(0, 60, 3);
    for (const int levelsWon : {0, 10}) {
        Saves::LevelCompleteSum().SetValue(levelsWon);
        int lines = 0;
        int crowds = 0;
        for (uint32_t seed = 1; seed <= 4; ++seed) {
            LevelGenerator& generator = Build(seed);
            for (const Engine::Ref<Chunk>& chunk : generator.Chunks()) {
                for (const Engine::Ref<Tavrel::Crowd>& crowd : chunk->Crowds()) {
                    ++crowds;
                    lines += crowd->FormationOnStart() == Tavrel::TypeFormationOnCreate::LINE ? 1 : 0;
                }
            }
            Engine::Object::DestroyImmediate(&generator.GetGameObject());
        }
        ASSERT_GT(crowds, 10);
        if (levelsWon == 0) {
            EXPECT_EQ(lines, 0);
        } else {
            EXPECT_GT(lines, 0);
        }
    }
}

TEST_F(LevelGeneratorTest, APersistedValueChangeReplacesThePlayersCrowdWhichBlinks) {
    tuning.curveCountChunks = Curve::Constant(0, 60, 2);
    LevelGenerator& generator = Build(1);
    Tavrel::Crowd* first = generator.CrowdPlayer();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(Tavrel::CrowdPlayerSeam::CrowdPlayer(), first);
    const Engine::Ref<Tavrel::Crowd> old(first);

    for (const int change : {0, 1, 2}) {
        const Engine::Ref<Tavrel::Crowd> before(generator.CrowdPlayer());
        if (change == 0) {
            Saves::SelectedStoreItem().SetValue("Knight");
        } else if (change == 1) {
            Saves::SelectedStoreItemColor().SetValue("Red");
        } else {
            Saves::LevelUpgradeHumans().SetValue(4);
        }
        Tavrel::Crowd* made = generator.CrowdPlayer();
        ASSERT_NE(made, nullptr);
        EXPECT_NE(made, before.Get()) << change;
        EXPECT_EQ(Tavrel::CrowdPlayerSeam::CrowdPlayer(), made);
        EXPECT_EQ(made->GetTransform().GetPosition(), generator.START_POSITION_PLAYER);
        EXPECT_NE(made->GetComponentInChildren<Engine::ParticleSystem>(true), nullptr)
            << "no blink, " << change;
        RunFrames(1);
        EXPECT_EQ(before.Get(), nullptr) << "the replaced crowd is gone after the frame";
    }
    // The upgrade's starting members arrive as a batch: 1 of the template, 3 more for level 4.
    RunFrames(10);
    EXPECT_EQ(generator.CrowdPlayer()->CountHuman(), 4);
}

} // namespace
