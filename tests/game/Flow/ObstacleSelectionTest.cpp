// The obstacle choice on the shipped ordinary level, its obstacle lists replaced by small
// obstacle templates made in each test: the scripted sequence, the tag pools and their weights,
// the reroll rules, the bad data it copes with (once-per-run warnings) and its --validate-data
// checks.
#include "TrackFixture.h"

#include "engine/assets/Diagnostics.h"
#include "engine/assets/IDataCheck.h"
#include "engine/core/Curve.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Prefs.h"
#include "game/Flow/Chunk.h"
#include "game/Flow/ConfigObstacles.h"
#include "game/Flow/LevelGenerator.h"
#include "game/Flow/ObstacleSelection.h"
#include "game/Foundation/Saves.h"
#include "game/Track/Obstacle.h"
#include "game/Track/Road.h"

#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace {

using Engine::Curve;
using Tavrel::ConfigObstacles;
using Tavrel::LevelGenerator;
using Tavrel::ObstacleSelection;
using Saves = Modules::Saves::Saves;
using Names = std::vector<std::string>;

class ObstacleSelectionTest : public TestSupport::TrackFixture {
protected:
    ObstacleSelectionTest() {
        ObstacleSelection::ResetPools();
        tuning.dataGatesOne = {Gate({{Tavrel::TypeMathSymbol::ADD, 10}})};
        tuning.dataGatesTwo = {
            Gate({{Tavrel::TypeMathSymbol::ADD, 10}, {Tavrel::TypeMathSymbol::MULTIPLY, 2}})};
        tuning.curveCountChunks = Curve::Constant(0, 60, 3);
        tuning.countGenerateShortChunk = Curve::Constant(0, 60, 0);
        Count(0.0f);
        config = &Engine::GameObject::Create("ConfigObstacles").AddComponent<ConfigObstacles>();
    }
    ~ObstacleSelectionTest() override { ObstacleSelection::ResetPools(); }

    /// Obstacles per chunk: a curve of 1 gives exactly 1, of 0 none (but for a draw of exactly 1).
    void Count(float top) { tuning.curveCountObstaclesInChunk = Curve::Constant(0, 60, top); }

    /// An obstacle template "template:test/<name>" whose root carries only the Obstacle.
    void MakeObstacle(const std::string& name, const std::string& tag, float lenght = 10.0f, int count = 1,
                      const char* in = "NULL", const char* out = "NULL") {
        const nlohmann::json document = {{"name", name},
                                         {"components",
                                          {{{"type", "Obstacle"},
                                            {"_lenght", lenght},
                                            {"_tag", tag},
                                            {"_countGenerateInPool", count},
                                            {"_coeffDifficulty", 0.9},
                                            {"_inTypeSite", in},
                                            {"_outTypeSite", out}}}}};
        Template("template:test/" + name, document.dump());
    }

    static nlohmann::json Ids(const Names& names) {
        nlohmann::json ids = nlohmann::json::array();
        for (const std::string& name : names) {
            ids.push_back(name.empty() ? nlohmann::json() : nlohmann::json("template:test/" + name));
        }
        return ids;
    }

    /// The shipped ordinary level with these obstacle lists ("" is an unset entry).
    Engine::GameObject& Level(const Names& obstacles, const std::vector<Names>& scripted = {},
                              float minLong = 10.0f) {
        std::ifstream file(std::string(VORNLY_DATA_DIR) + "/templates/level/level_0.json");
        nlohmann::json document = nlohmann::json::parse(file);
        nlohmann::json& generator = document["components"][0];
        generator["_obstacles"] = Ids(obstacles);
        generator["_configObstacles"] = nlohmann::json::array();
        for (const Names& list : scripted) {
            generator["_configObstacles"].push_back(Ids(list));
        }
        generator["_minLenghtTitleForLong"] = minLong;
        // A missing template is reported by the library (and skipped by the choice): load anyway.
        Engine::Diagnostics problems;
        Engine::GameObject* level =
            library->LoadDocument(*Engine::AssetId::Parse("template:test/level" + std::to_string(++levels)),
                                  document, "level.json", problems);
        EXPECT_NE(level, nullptr) << problems.ToString();
        return *level;
    }

    LevelGenerator& Build(const Engine::GameObject& level, uint32_t seed) {
        Engine::Random::InitState(seed);
        Engine::GameObject& copy = Spawn(level, Engine::VECTOR3_ZERO);
        RunFrames(1);
        return *copy.GetComponent<LevelGenerator>();
    }

    /// The names of a chunk's obstacles, in track order.
    static Names NamesOf(const std::vector<Engine::Ref<Tavrel::Obstacle>>& obstacles) {
        Names names;
        for (const Engine::Ref<Tavrel::Obstacle>& obstacle : obstacles) {
            names.push_back(obstacle->GetGameObject().GetName());
        }
        return names;
    }
    /// Every obstacle of the level, chunk after chunk.
    static Names LevelNames(const LevelGenerator& generator) {
        Names names;
        for (const Engine::Ref<Tavrel::Chunk>& chunk : generator.Chunks()) {
            for (const std::string& name : NamesOf(chunk->Obsts())) {
                names.push_back(name);
            }
        }
        return names;
    }

    /// One more chunk's obstacles at the end of a built level: what it placed (tiles, obstacles).
    struct Placed {
        int tiles = 0;
        Names obstacles;
    };
    static Placed Generate(LevelGenerator& generator, int countEmpty = 2) {
        const int before = generator.GetTransform().GetChildCount();
        Placed placed;
        placed.obstacles = NamesOf(ObstacleSelection::GenerateObstacles(generator, countEmpty));
        placed.tiles = generator.GetTransform().GetChildCount() - before;
        return placed;
    }

    static float StoredWeight(const std::string& tag) {
        return Engine::Prefs::GetFloat(std::string(ConfigObstacles::KEY) + tag, -1.0f);
    }

    ConfigObstacles* config = nullptr;
    int levels = 0;
};

TEST_F(ObstacleSelectionTest, AScriptedListRunsOnAcrossTheChunksOfItsLevelAndRestartsWithTheNext) {
    MakeObstacle("a", "saw");
    MakeObstacle("b", "saw");
    MakeObstacle("c", "rotor");
    tuning.curveCountChunks = Curve::Constant(0, 60, 5);
    Count(1.0f);
    const Engine::GameObject& level = Level({}, {{"a", "b", "c"}});
    for (int run = 0; run < 2; ++run) {
        LevelGenerator& generator = Build(level, 3);
        EXPECT_TRUE(ObstacleSelection::IsScriptedLevel(generator, 0));
        EXPECT_EQ(LevelNames(generator), (Names{"a", "b", "c", "a", "b"})) << run;
        // Each obstacle stands right after an empty road tile of its chunk, and multiplies in.
        for (const Engine::Ref<Tavrel::Chunk>& chunk : generator.Chunks()) {
            ASSERT_EQ(chunk->CountObst(), 1);
            const Engine::Transform& obstacle = chunk->Obsts()[0]->GetTransform();
            const Engine::Transform& tiles = chunk->GetTransform();
            int index = 0;
            while (&tiles.GetChild(index) != &obstacle) {
                ++index;
            }
            EXPECT_NE(tiles.GetChild(index - 1).GetGameObject().GetComponent<Tavrel::Road>(), nullptr);
            EXPECT_FLOAT_EQ(chunk->SummCoeffDifficultyObstacles, 0.9f);
        }
        Engine::Object::DestroyImmediate(&generator.GetGameObject());
    }
}

TEST_F(ObstacleSelectionTest, TheFirstTagLevelActivatesTwoTagsOnOneListAndAnExhaustedTagLeavesOnePerLevel) {
    MakeObstacle("saw_a", "saw");
    MakeObstacle("saw_b", "saw");
    MakeObstacle("rotor_a", "rotor", 10.0f, 2);
    MakeObstacle("hammer_a", "hammer");
    LevelGenerator& generator = Build(Level({"saw_a", "saw_b", "rotor_a", "hammer_a"}), 5);
    EXPECT_FALSE(ObstacleSelection::IsScriptedLevel(generator, 0));
    EXPECT_EQ(ObstacleSelection::HasTags(), (Names{"saw", "rotor", "hammer"}));

    const ObstacleSelection::TagPools active = ObstacleSelection::SelectedActivePools();
    ASSERT_EQ(active.size(), 2u);
    const std::string first = active[0].first;
    const std::string second = active[1].first;
    EXPECT_NE(first, second);
    EXPECT_EQ(active[0].second, active[1].second) << "tags made active together share one list";
    const std::map<std::string, size_t> sizes{{"saw", 2}, {"rotor", 2}, {"hammer", 1}};
    const size_t both = sizes.at(first) + sizes.at(second);
    EXPECT_EQ(active[0].second->size(), both);
    const ObstacleSelection::TagPools& clone = ObstacleSelection::SelectedActivePoolsClone();
    ASSERT_EQ(clone.size(), 2u);
    EXPECT_EQ(clone[0].second, clone[1].second);
    EXPECT_NE(clone[0].second, active[0].second);
    EXPECT_EQ(clone[0].second->size(), both);
    // Activation: the first tag dropped to 0, then grew by 2.5 when the second dropped to 0;
    // the third stayed at the default, which is not below the floor.
    std::string third;
    for (const std::string& tag : ObstacleSelection::HasTags()) {
        third = tag != first && tag != second ? tag : third;
    }
    EXPECT_EQ(StoredWeight(first), 2.5f);
    EXPECT_EQ(StoredWeight(second), 0.0f);
    EXPECT_EQ(StoredWeight(third), 10.0f);

    // Chunks of one obstacle each use the shared list up, one occurrence per placement.
    Count(1.0f);
    for (size_t i = 0; i < both; ++i) {
        const Placed placed = Generate(generator);
        EXPECT_EQ(placed.tiles, 2);
        ASSERT_EQ(placed.obstacles.size(), 1u);
        EXPECT_EQ(active[0].second->size(), both - i - 1);
    }
    // The next level: the first exhausted tag leaves and a new one comes with its own list; the
    // level after, the other (sharing the used-up list) leaves.
    ObstacleSelection::ToFormPoolsObstacles(generator);
    const ObstacleSelection::TagPools next = ObstacleSelection::SelectedActivePools();
    ASSERT_EQ(next.size(), 2u);
    EXPECT_EQ(next[0].first, second);
    EXPECT_TRUE(next[0].second->empty());
    EXPECT_EQ(next[1].second->size(), sizes.at(next[1].first));
    ObstacleSelection::ToFormPoolsObstacles(generator);
    ASSERT_EQ(ObstacleSelection::ActiveTags().size(), 2u);
    EXPECT_EQ(ObstacleSelection::ActiveTags()[0], next[1].first);
}

TEST_F(ObstacleSelectionTest, OneSeedGivesOneRunOfLevels) {
    MakeObstacle("saw_a", "saw", 20.0f);
    MakeObstacle("saw_b", "saw", 10.0f, 3, "LEFT", "RIGHT");
    MakeObstacle("rotor_a", "rotor", 10.0f, 2, "RIGHT", "LEFT");
    MakeObstacle("hammer_a", "hammer", 30.0f);
    MakeObstacle("pit_a", "pit");
    Count(3.5f);
    const Engine::GameObject& level = Level({"saw_a", "saw_b", "rotor_a", "hammer_a", "pit_a"}, {{"pit_a"}});
    std::vector<Names> runs;
    for (int run = 0; run < 2; ++run) {
        // A new run on the same save: the pools start empty and no tag has a weight yet.
        ObstacleSelection::ResetPools();
        for (const char* tag : {"saw", "rotor", "hammer", "pit"}) {
            Engine::Prefs::DeleteKey(std::string(ConfigObstacles::KEY) + tag);
        }
        Names names;
        for (int won = 0; won < 4; ++won) {
            Saves::LevelCompleteSum().SetValue(won);
            LevelGenerator& generator = Build(level, 11 + static_cast<uint32_t>(won));
            for (const std::string& name : LevelNames(generator)) {
                names.push_back(name);
            }
            names.push_back("|");
            Engine::Object::DestroyImmediate(&generator.GetGameObject());
        }
        runs.push_back(names);
    }
    EXPECT_GT(runs[0].size(), 12u);
    EXPECT_EQ(runs[0], runs[1]);
}

TEST_F(ObstacleSelectionTest, TheTagDrawFollowsTheWeightsWhateverTheSaveHolds) {
    struct Case {
        std::vector<float> stored; // per tag a, b, c, ...
        std::vector<double> share;
    };
    // Negative weights count as 0; weights beyond the largest the game writes count as that, so a
    // sum of huge ones stays finite and the walk defined, and one hostile weight does not make
    // its family the only one drawn; all 0 is a uniform draw.
    const float top = ConfigObstacles::HighestWeight();
    const Case cases[] = {
        {{0.0f, 0.0f}, {0.5, 0.5}},
        {{10.0f, -5.0f, 10.0f}, {0.5, 0.0, 0.5}},
        {{3e38f, 3e38f, 3e38f, 0.0f}, {1.0 / 3, 1.0 / 3, 1.0 / 3, 0.0}},
        {{1e30f, top, 0.0f}, {0.5, 0.5, 0.0}},
    };
    const Names tags{"a", "b", "c", "d"};
    constexpr int DRAWS = 3000;
    for (const Case& c : cases) {
        const Names used(tags.begin(), tags.begin() + static_cast<long>(c.stored.size()));
        for (size_t i = 0; i < used.size(); ++i) {
            Engine::Prefs::SetFloat(std::string(ConfigObstacles::KEY) + used[i], c.stored[i]);
        }
        std::map<std::string, int> drawn;
        for (int i = 0; i < DRAWS; ++i) {
            ++drawn[ObstacleSelection::GetRandomTagWithWeight(used).value()];
        }
        for (size_t i = 0; i < used.size(); ++i) {
            EXPECT_NEAR(static_cast<double>(drawn[used[i]]) / DRAWS, c.share[i], 0.04)
                << "tag " << used[i] << " stored " << c.stored[i];
        }
    }
    Engine::Prefs::SetFloat("ConfigObstacleb", -5.0f);
    EXPECT_EQ(ConfigObstacles::GetWeight("b"), 0.0f);
    EXPECT_EQ(ConfigObstacles::GetWeight("a"), top);
    EXPECT_EQ(Engine::Prefs::GetFloat("ConfigObstacleb"), -5.0f) << "the stored value stays";

    // No tags: nothing is drawn at all.
    Engine::Random::InitState(4);
    EXPECT_FALSE(ObstacleSelection::GetRandomTagWithWeight({}).has_value());
    const float next = Engine::Random::Value();
    Engine::Random::InitState(4);
    EXPECT_EQ(next, Engine::Random::Value());
}

TEST_F(ObstacleSelectionTest, ActivationLowersTheTagNotBelowZeroAndRaisesTheOthersBelowTheFloor) {
    MakeObstacle("a", "a");
    MakeObstacle("b", "b");
    MakeObstacle("c", "c");
    MakeObstacle("d", "d");
    LevelGenerator& generator = Build(Level({"a", "b", "c", "d"}), 2);
    ASSERT_EQ(ObstacleSelection::HasTags().size(), 4u);
    static_cast<void>(generator);
    config->SetValues(10.0f, 6.0f, 10.0f, 2.5f);
    ConfigObstacles::SetWeight("a", 4.0f);   // the chosen one: 4 - 6 stops at 0
    ConfigObstacles::SetWeight("b", 9.0f);   // below the floor: grows past it by one step at most
    ConfigObstacles::SetWeight("c", 10.0f);  // at the floor: stays
    ConfigObstacles::SetWeight("d", -20.0f); // stored as 0 (never below), grows
    EXPECT_EQ(StoredWeight("d"), 0.0f);
    ObstacleSelection::UpdateWeightGeneratedTags("a");
    EXPECT_EQ(StoredWeight("a"), 0.0f);
    EXPECT_EQ(StoredWeight("b"), 11.5f);
    EXPECT_EQ(StoredWeight("c"), 10.0f);
    EXPECT_EQ(StoredWeight("d"), 2.5f);
}

TEST_F(ObstacleSelectionTest, TheTopUpGivesUpAfter101Draws) {
    // One tag only: after it is active every draw finds it active. With no weight change the
    // weighted draw costs exactly one random number, so 101 draws leave the generator 101 on.
    MakeObstacle("saw_a", "saw");
    config->SetValues(10.0f, 0.0f, 10.0f, 0.0f);
    LevelGenerator& generator = Build(Level({"saw_a"}), 1);
    ObstacleSelection::ResetPools();
    Engine::Random::InitState(9);
    ObstacleSelection::ToFormPoolsObstacles(generator);
    const float next = Engine::Random::Value();
    Engine::Random::InitState(9);
    for (int i = 0; i < ObstacleSelection::COUNT_TRY_TOP_UP; ++i) {
        Engine::Random::Value();
    }
    EXPECT_EQ(next, Engine::Random::Value());
    EXPECT_EQ(ObstacleSelection::ActiveTags(), Names{"saw"});
}

TEST_F(ObstacleSelectionTest, RerollsKeepLongObstaclesApartAndSidesFreeUntilTheBudgetIsSpent) {
    struct Case {
        const char* rule;
        int rotorCount; // copies of the second template
        bool budgetLasts;
    };
    // "long": saw is long (20 > 10), rotor short: saw never follows saw. "site": saw ends on the
    // right and rotor starts there: rotor never follows saw. "spent": saw is long and rotor has 1
    // copy against 1000, so the rerolls of a chunk run out and saw follows saw after all.
    const Case cases[] = {{"long", 1000, true}, {"site", 1000, true}, {"spent", 1, false}};
    for (const Case& c : cases) {
        ObstacleSelection::ResetPools();
        const std::string rule = c.rule;
        const std::string saw = "saw_" + rule;
        const std::string rotor = "rotor_" + rule;
        const bool site = rule == "site";
        MakeObstacle(saw, "saw", site ? 10.0f : 20.0f, 1000, "NULL", site ? "RIGHT" : "NULL");
        MakeObstacle(rotor, "rotor", 10.0f, c.rotorCount, site ? "RIGHT" : "NULL", "NULL");
        LevelGenerator& generator = Build(Level({saw, rotor}), 6);
        Count(6.0f);
        int pairs = 0;   // saw then rotor (site) or saw then saw (long), within a chunk
        int checked = 0; // consecutive obstacles seen
        for (int chunk = 0; chunk < 150; ++chunk) {
            const Names names = Generate(generator).obstacles;
            for (size_t i = 1; i < names.size(); ++i) {
                ++checked;
                const bool forbidden =
                    names[i - 1] == saw && (rule == "site" ? names[i] == rotor : names[i] == saw);
                pairs += forbidden ? 1 : 0;
            }
        }
        ASSERT_GT(checked, 100) << rule;
        if (c.budgetLasts) {
            EXPECT_EQ(pairs, 0) << rule;
        } else {
            EXPECT_GT(pairs, checked / 2) << "after 20 rerolls any candidate is placed";
        }
        Engine::Object::DestroyImmediate(&generator.GetGameObject());
    }
}

TEST_F(ObstacleSelectionTest, BadObstacleDataGivesPlainRoadAndOneWarningPerCause) {
    struct Case {
        const char* name;
        Names obstacles;
        std::vector<Names> scripted;
        float count;
        int tiles;  // per chunk of empty-count 2
        int placed; // obstacles per chunk
        const char* warning;
    };
    const Case cases[] = {
        {"empty scripted list", {}, {{}}, 1.0f, 2, 0, "_configObstacles/0 is an empty scripted list"},
        {"missing scripted entry",
         {},
         {{"missing"}},
         1.0f,
         1,
         0,
         "_configObstacles/0/0 (template:test/missing)"},
        {"unset scripted entry", {}, {{""}}, 1.0f, 1, 0, "_configObstacles/0/0 (unset)"},
        {"count below 0", {"a", "b"}, {}, -5.0f, 2, 0, "_curveCountObstaclesInChunk"},
        {"count beyond 50", {"a", "b"}, {}, 1e6f, 0, 0, "_curveCountObstaclesInChunk"}, // checked below
        {"one tag", {"a"}, {}, 1.0f, 2, 1, "fewer than two tags"},
        {"no copies", {"a0", "b0"}, {}, 1.0f, 1, 0, "their slots get only their empty road"},
        {"missing template", {"missing", "a", "b"}, {}, 1.0f, 2, 1, "_obstacles/0 (template:test/missing)"},
        {"empty tag",
         {"untagged", "a"},
         {},
         1.0f,
         2,
         1,
         "_obstacles/0 (template:test/untagged) has an empty _tag"},
    };
    MakeObstacle("a", "saw");
    MakeObstacle("b", "rotor");
    MakeObstacle("a0", "saw", 10.0f, 0);
    MakeObstacle("b0", "rotor", 10.0f, 0);
    MakeObstacle("untagged", "");
    for (const Case& c : cases) {
        ObstacleSelection::ResetPools();
        Count(c.count);
        Engine::LogCapture log;
        LevelGenerator& generator = Build(Level(c.obstacles, c.scripted), 8);
        for (int chunk = 0; chunk < 4; ++chunk) {
            const Placed placed = Generate(generator);
            if (c.count > 100.0f) { // a draw of up to 50
                EXPECT_LE(placed.obstacles.size(), 50u) << c.name;
                EXPECT_EQ(placed.tiles, 2 * static_cast<int>(placed.obstacles.size())) << c.name;
                continue;
            }
            EXPECT_EQ(placed.tiles, c.tiles) << c.name;
            EXPECT_EQ(static_cast<int>(placed.obstacles.size()), c.placed) << c.name;
        }
        EXPECT_EQ(log.Count(c.warning), 1) << c.name << "\n" << log.Text();
        Engine::Object::DestroyImmediate(&generator.GetGameObject());
    }
}

TEST_F(ObstacleSelectionTest, ALevelWithoutObstacleTemplatesIsBuiltAsWithoutHazardsAndDrawsNothingMore) {
    // Before and after a level with hazards (the boss arena lists none): no obstacle, no
    // warning, no random draw, and the active pools wait for the next level that has some.
    MakeObstacle("a", "saw", 10.0f, 100); // not used up in one level
    MakeObstacle("b", "rotor", 10.0f, 100);
    const Engine::GameObject& plain = Level({});
    Count(3.0f);
    Engine::LogCapture log;
    for (const bool afterHazards : {false, true}) {
        if (afterHazards) {
            Engine::Object::DestroyImmediate(&Build(Level({"a", "b"}), 3).GetGameObject());
            ASSERT_EQ(ObstacleSelection::ActiveTags().size(), 2u);
        }
        const Names active = ObstacleSelection::ActiveTags();
        LevelGenerator& generator = Build(plain, 4);
        for (const Engine::Ref<Tavrel::Chunk>& chunk : generator.Chunks()) {
            EXPECT_EQ(chunk->CountObst(), 0) << afterHazards;
        }
        EXPECT_EQ(ObstacleSelection::ActiveTags(), active);
        Engine::Random::InitState(12);
        EXPECT_EQ(Generate(generator).tiles, 2);
        const float next = Engine::Random::Value();
        Engine::Random::InitState(12);
        EXPECT_EQ(next, Engine::Random::Value()) << afterHazards;
        Engine::Object::DestroyImmediate(&generator.GetGameObject());
    }
    // The level template's lava has no camera to follow here; that is its own warning.
    EXPECT_EQ(log.CountAt(Engine::LogLevel::Warning) - log.Count("LavaFX"), 0) << log.Text();
    EXPECT_EQ(log.Count("no obstacle templates"), 1);
}

TEST_F(ObstacleSelectionTest, DataCheckNamesEachProblemAtItsField) {
    MakeObstacle("a", "saw");
    MakeObstacle("b", "rotor");
    MakeObstacle("untagged", "");
    struct Case {
        Names obstacles;
        std::vector<Names> scripted;
        Names pointers; // of the problems, in order
    };
    const Case cases[] = {
        {{"a", "b"}, {{"a", "b"}, {"b"}}, {}},
        {{}, {}, {}}, // no hazards: nothing to say
        {{"a", "b"}, {{"a"}, {}}, {"/components/0/_configObstacles/1"}},
        {{"a", "b"}, {{"a", ""}}, {"/components/0/_configObstacles/0/1"}},
        {{"a"}, {}, {"/components/0/_obstacles"}},
        {{"a", "", "b"}, {}, {"/components/0/_obstacles/1"}},
        {{"untagged", "a", "b"}, {}, {"/components/0/_obstacles/0"}},
    };
    for (const Case& c : cases) {
        const LevelGenerator& generator = *Level(c.obstacles, c.scripted).GetComponent<LevelGenerator>();
        Engine::Diagnostics problems;
        Engine::DataCheck check(problems, "level.json", "/components/0");
        generator.CheckData(check);
        Names pointers;
        for (const Engine::Diagnostic& problem : problems.Entries()) {
            pointers.push_back(problem.pointer);
            EXPECT_EQ(problem.severity, Engine::Severity::Warning);
            EXPECT_NE(problem.message.find("expected "), std::string::npos) << problem.message;
            EXPECT_NE(problem.message.find(", found "), std::string::npos) << problem.message;
        }
        EXPECT_EQ(pointers, c.pointers) << problems.ToString();
    }
}

} // namespace
