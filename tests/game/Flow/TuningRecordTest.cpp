/*
 * Loads the tuning record from the real data and generated-art directories and checks it in two
 * tests, one for the store catalogues and one for the level curves and gates. The fixture's
 * constructor registers the types, loads the record and keeps a plain pointer to it, so each test
 * first asserts that pointer. googletest builds a new fixture for each test, so the record is
 * loaded afresh and nothing carries over between them.
 */
#include "game/Flow/TuningRecord.h"

#include "engine/assets/AssetDatabase.h"
#include "engine/render/ArtLibrary.h"
#include "engine/render/AssetMeshAnimation.h"
#include "game/GameTypes.h"
#include "game/Store/StoreItemSettingColor.h"
#include "game/Store/StoreItemSettingsExtended.h"

#include <gtest/gtest.h>

#include <utility>

namespace Tavrel {
namespace {

// The tuning the game ships with, read from the designers' data and the baked art.
class ShippedTuningTest : public ::testing::Test {
protected:
    // Types are registered before the load that relies on them. A problem is reported with EXPECT
    // because googletest's ASSERT macros cannot be used in a constructor, so the test body still
    // runs after a failed load.
    ShippedTuningTest() {
        RegisterGameTypes(assets);
        Engine::AssetMeshAnimation::Register(assets);
        Engine::Diagnostics problems;
        tuning = assets.LoadData<TuningRecord>(*Engine::AssetId::Parse("data:config/tuning"), problems);
        EXPECT_TRUE(problems.Empty()) << problems.ToString();
    }

    // The library is constructed from the database, so the database must stay declared first; it
    // is then also destroyed last.
    Engine::AssetDatabase assets{{VORNLY_DATA_DIR, VORNLY_GENERATED_ART_DIR}};
    Engine::ArtLibrary art{assets};
    const TuningRecord* tuning = nullptr;
};

// Shape, not values: the designers retune freely, but the record must stay one the game can
// play (every curve keyed, every level with a positive speed and at least one chunk, every gate
// with its signs and values, both catalogues with a free default first and every item backed by
// baked art).
TEST_F(ShippedTuningTest, TheCataloguesOfferBakedSkinsAndColoursWithFreeDefaultsFirst) {
    ASSERT_NE(tuning, nullptr);
    ASSERT_TRUE(tuning->storePageSettings);
    ASSERT_TRUE(tuning->storePageSettingsColors);
    // Only the first page of each catalogue is examined.
    const auto& bodies = tuning->storePageSettings->StorePages().at(0)._items;
    const auto& colours = tuning->storePageSettingsColors->StorePages().at(0)._items;
    ASSERT_FALSE(bodies.empty());
    ASSERT_FALSE(colours.empty());
    EXPECT_EQ(bodies.front()->Id(), "Default");
    EXPECT_EQ(colours.front()->Id(), "DefaultColor");
    EXPECT_FALSE(bodies.front()->IsLocked());
    EXPECT_FALSE(colours.front()->IsLocked());
    for (const auto& body : bodies) {
        // The cast gives null for an item of another type, and the ASSERT then ends the test
        // before the pointer is used.
        const auto* extended = dynamic_cast<const Modules::Store::StoreItemSettingsExtended*>(body.Get());
        ASSERT_NE(extended, nullptr) << body->Id();
        ASSERT_NE(extended->AssetMeshAnimation(), nullptr) << body->Id();
        EXPECT_FALSE(extended->AssetMeshAnimation()->meshsRun.empty()) << body->Id();
    }
    for (const auto& colour : colours) {
        const auto* record = dynamic_cast<const Modules::Store::StoreItemSettingColor*>(colour.Get());
        ASSERT_NE(record, nullptr) << colour->Id();
        EXPECT_NE(record->Material(), nullptr) << colour->Id();
    }
}

TEST_F(ShippedTuningTest, EveryLevelHasAPositiveSpeedChunksAndGatesWithTheirSigns) {
    ASSERT_NE(tuning, nullptr);
    // Each curve is paired with its name so that a failure says which one lacks keys.
    const std::pair<const char*, const Engine::Curve*> curves[] = {
        {"_coeffEnemyDifficulty", &tuning->coeffEnemyDifficulty},
        {"_curveCountObstaclesInChunk", &tuning->curveCountObstaclesInChunk},
        {"_curveCountChunks", &tuning->curveCountChunks},
        {"_maxPlayerSolder", &tuning->maxPlayerSolder},
        {"_minPlayerSolder", &tuning->minPlayerSolder},
        {"_maxGenerateGate", &tuning->maxGenerateGate},
        {"_probabilityDoubleGate", &tuning->probabilityDoubleGate},
        {"_maxGenerateCrowd", &tuning->maxGenerateCrowd},
        {"_bossHP", &tuning->bossHP},
        {"_speedZ", &tuning->speedZ},
        {"_countGenerateShortChunk", &tuning->countGenerateShortChunk},
    };
    for (const auto& [name, curve] : curves) {
        EXPECT_GT(curve->KeyCount(), 0) << name << " has no keys";
    }
    // Samples 31 points, 0 to 300 in steps of 10; values between them are not checked.
    for (int won = 0; won <= 300; won += 10) {
        const float level = static_cast<float>(won);
        EXPECT_GT(tuning->speedZ.Evaluate(level), 0.0f) << "levels won " << won;
        // The cast drops the fraction, so 1.9 counts as 1 and passes while 0.9 counts as 0 and
        // fails.
        EXPECT_GE(static_cast<int>(tuning->curveCountChunks.Evaluate(level)), 1) << "levels won " << won;
        EXPECT_GE(static_cast<int>(tuning->curveCountObstaclesInChunk.Evaluate(level)), 0)
            << "levels won " << won;
        // Sampled one level ahead of the other curves: 0 won reads the curve at 1, and 300 won
        // reads it at 301.
        EXPECT_GE(static_cast<int>(tuning->maxGenerateGate.Evaluate(level + 1.0f)), 1)
            << "levels won " << won;
    }
    EXPECT_FALSE(tuning->dataGatesOne.empty());
    EXPECT_FALSE(tuning->dataGatesTwo.empty());
    for (const auto& gate : tuning->dataGatesOne) {
        EXPECT_EQ(gate->simbols.size(), 1u);
    }
    for (const auto& gate : tuning->dataGatesTwo) {
        EXPECT_EQ(gate->simbols.size(), 2u);
        EXPECT_EQ(gate->values.size(), 2u);
    }
    EXPECT_GE(tuning->bossEachLevel, 1);
    EXPECT_GE(tuning->changePalitraEachLevels, 1);
}

} // namespace
} // namespace Tavrel
