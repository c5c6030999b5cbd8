/*
 * Loads the real tuning record from the data and baked art folders, so a bad edit to either fails
 * here. The fixture registers the types, loads the record afresh for each test and keeps the
 * database alive beside it. One test walks the first page of both store catalogues, the other
 * samples the curves and checks the gate lists.
 */
#include "game/Flow/TuningRecord.h"

#include "engine/assets/AssetDatabase.h"
#include "engine/render/ArtLibrary.h"
#include "engine/render/AssetMeshAnimation.h"
#include "game/GameTypes.h"
#include "game/Store/StoreItemSettingColor.h"
#include "game/Store/StoreItemSettingsExtended.h"

#include <gtest/gtest.h>

namespace Tavrel {
namespace {

// The tuning the game ships with, read from the designers' data and the baked art.
class ShippedTuningTest : public ::testing::Test {
protected:
    ShippedTuningTest() {
        // Both registrations come before the load, which needs the types to build the record and
        // what it refers to.
        RegisterGameTypes(assets);
        Engine::AssetMeshAnimation::Register(assets);
        Engine::Diagnostics problems;
        tuning = assets.LoadData<TuningRecord>(*Engine::AssetId::Parse("data:config/tuning"), problems);
        // EXPECT, because ASSERT returns from the function and cannot be used in a constructor.
        // The tests therefore check the pointer themselves before reading it.
        EXPECT_TRUE(problems.Empty()) << problems.ToString();
    }

    // Declared before art, which is built from it, and so destroyed after it.
    Engine::AssetDatabase assets{{VORNLY_DATA_DIR, VORNLY_GENERATED_ART_DIR}};
    Engine::ArtLibrary art{assets};
    const TuningRecord* tuning = nullptr;
};

TEST_F(ShippedTuningTest, TheCataloguesOfferEveryBakedSkinAndEightColoursWithTheDefaultsFirst) {
    ASSERT_NE(tuning, nullptr);
    ASSERT_TRUE(tuning->storePageSettings);
    ASSERT_TRUE(tuning->storePageSettingsColors);
    // at(0) throws on a catalogue without pages, which fails the test instead of reading past the
    // end.
    const auto& bodies = tuning->storePageSettings->StorePages().at(0)._items;
    const auto& colours = tuning->storePageSettingsColors->StorePages().at(0)._items;
    // An exact count: a ninth skin fails here, while a ninth colour passes the line below.
    ASSERT_EQ(bodies.size(), 8u);
    ASSERT_GE(colours.size(), 8u);
    EXPECT_EQ(bodies.front()->Id(), "Default");
    EXPECT_EQ(colours.front()->Id(), "DefaultColor");
    EXPECT_FALSE(bodies.front()->IsLocked());
    EXPECT_FALSE(colours.front()->IsLocked());
    for (const auto& body : bodies) {
        // The cast gives null for an entry of another type, and the ASSERT then stops before it is
        // dereferenced.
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

TEST_F(ShippedTuningTest, StartingValuesAreTheDesignersFirstGuess) {
    ASSERT_NE(tuning, nullptr);
    EXPECT_FLOAT_EQ(tuning->speedZ.Evaluate(0.0f), 10.0f);
    EXPECT_FLOAT_EQ(tuning->speedZ.Evaluate(30.0f), 12.0f);
    // The cast cuts towards zero: 3.9 would still pass as 3, but 2.9999 would become 2 and fail.
    EXPECT_EQ(static_cast<int>(tuning->curveCountChunks.Evaluate(0.0f)), 3);
    EXPECT_EQ(static_cast<int>(tuning->curveCountObstaclesInChunk.Evaluate(0.0f)), 0)
        << "no obstacle in level 1";
    EXPECT_EQ(static_cast<int>(tuning->maxGenerateGate.Evaluate(1.0f)), 1);
    EXPECT_EQ(static_cast<int>(tuning->maxGenerateGate.Evaluate(2.0f)), 2);
    EXPECT_GE(tuning->dataGatesOne.size(), 8u);
    EXPECT_GE(tuning->dataGatesTwo.size(), 8u);
    for (const auto& gate : tuning->dataGatesOne) {
        EXPECT_EQ(gate->simbols.size(), 1u);
    }
    for (const auto& gate : tuning->dataGatesTwo) {
        EXPECT_EQ(gate->simbols.size(), 2u);
        EXPECT_EQ(gate->values.size(), 2u);
    }
    EXPECT_EQ(tuning->bossEachLevel, 5);
    EXPECT_EQ(tuning->changePalitraEachLevels, 5);
}

} // namespace
} // namespace Tavrel
