/*
 * Runs the static look-ups of GameConfig against a small store, a pool of gates and a tuning
 * record, written as JSON before the test body starts. Tests reach the same data by two routes,
 * through GameConfig and through Load with a data id. Both lead to shared records, which is why
 * results can be compared by pointer and the tuning can be changed in place. Unlocking is checked
 * through the saves instead, after they have been reopened.
 */
#include "game/Flow/GameConfig.h"

#include "GameDataFixture.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Random.h"
#include "game/Foundation/Saves.h"
#include "game/Store/StoreItemSettings.h"

#include <algorithm>
#include <set>

namespace Tavrel {
namespace {

using Modules::Saves::Saves;

// Two catalogues of two pages each: the look-ups may only see the first page.
class GameConfigTest : public TestSupport::GameDataFixture {
protected:
    GameConfigTest() {
        Write("figures/a.json", R"({"type": "AssetMeshAnimation"})");
        Write("figures/b.json", R"({"type": "AssetMeshAnimation"})");
        Write("materials/skins/blue.json", R"({"color": "#0000FFFF"})");
        Write("materials/skins/red.json", R"({"color": "#FF0000FF"})");
        Write("store/skins/Default.json", R"({"type": "StoreItemSettingsExtended", "_id": "Default",
            "_assetMeshAnimation": "data:figures/a"})");
        Write("store/skins/Robot.json", R"({"type": "StoreItemSettingsExtended", "_id": "Robot",
            "_isLocked": true, "_price": 500, "_assetMeshAnimation": "data:figures/b"})");
        // Knight uses the same figure as Default but sits on the second page, so a look-up that
        // went past the first page would return figure a where the test expects null.
        Write("store/skins/Knight.json", R"({"type": "StoreItemSettingsExtended", "_id": "Knight",
            "_isLocked": true, "_price": 750, "_assetMeshAnimation": "data:figures/a"})");
        Write("store/colors/DefaultColor.json", R"({"type": "StoreItemSettingColor", "_id": "DefaultColor",
            "_material": "material:skins/blue"})");
        Write("store/colors/Red.json", R"({"type": "StoreItemSettingColor", "_id": "Red",
            "_material": "material:skins/red"})");
        Write("store/skins.json", R"({"type": "StorePageSettings", "_storePages": [
            {"_pageType": "Skins", "_items": ["data:store/skins/Default", "data:store/skins/Robot"]},
            {"_pageType": "Skins", "_items": ["data:store/skins/Knight"]}]})");
        Write("store/colors.json", R"({"type": "StorePageSettings", "_storePages": [
            {"_pageType": "Colors", "_items": ["data:store/colors/DefaultColor"]},
            {"_pageType": "Colors", "_items": ["data:store/colors/Red"]}]})");
        Write("gates/a.json", R"({"type": "DataGate", "simbols": ["ADD"], "values": [5]})");
        Write("gates/b.json", R"({"type": "DataGate", "simbols": ["MULTIPLY"], "values": [2]})");
        // Symbols may be given by number or by name: the pool test expects the 0 here to read as
        // ADD, next to a named MULTIPLY.
        Write("gates/c.json", R"({"type": "DataGate", "simbols": [0, "MULTIPLY"], "values": [10, 3]})");
        Write("tuning.json", R"({"type": "TuningRecord", "_speedZ": [[0, 10], [30, 12]],
            "_dataGatesOne": ["data:gates/a", "data:gates/b", "data:gates/c"],
            "_storePageSettings": "data:store/skins", "_storePageSettingsColors": "data:store/colors"})");
        // Comes last because the tuning record refers to the gates and store pages written above.
        MakeConfig("data:tuning");
    }
};

TEST_F(GameConfigTest, SkinLookUpsFindOnlyItemsOfTheFirstPage) {
    const auto* a = Load<Engine::AssetMeshAnimation>("data:figures/a");
    const auto* b = Load<Engine::AssetMeshAnimation>("data:figures/b");
    EXPECT_EQ(GameConfig::GetSelectedMeshAnimation("Default"), a);
    EXPECT_EQ(GameConfig::GetSelectedMeshAnimation("Robot"), b);
    EXPECT_EQ(GameConfig::GetSelectedMeshAnimation("Knight"), nullptr) << "second page";
    EXPECT_EQ(GameConfig::GetSelectedMeshAnimation("DefaultColor"), nullptr) << "a colour is no body";
    EXPECT_EQ(GameConfig::GetSelectedMeshAnimation(""), nullptr);

    const std::shared_ptr<Engine::Material> blue = GameConfig::GetSelectedSkinMaterial("DefaultColor");
    ASSERT_NE(blue, nullptr);
    // The material's "#0000FFFF" holds red, green, blue and alpha in that order, so blue and alpha
    // are FF and read as 1.
    EXPECT_EQ(blue->GetColor(), Engine::Color(0.0f, 0.0f, 1.0f, 1.0f));
    EXPECT_EQ(GameConfig::GetSelectedSkinMaterial("Red"), nullptr) << "second page";
    EXPECT_EQ(GameConfig::GetSelectedSkinMaterial("Default"), nullptr);
}

TEST_F(GameConfigTest, ARandomGateIsTakenOutOfItsPoolUntilThePoolIsEmpty) {
    // A copy, not a reference: the draws below remove entries from it, and the check after the
    // loop relies on the record's own list being untouched.
    std::vector<Engine::DataRef<DataGate>> pool = GameConfig::DataGatesOne();
    ASSERT_EQ(pool.size(), 3u);
    std::set<const DataGate*> drawn;
    // With left at 3, 2 and 1 the pool must shrink to 2, 1 and 0 entries.
    for (size_t left = 3; left > 0; --left) {
        const Engine::DataRef<DataGate> gate = GameConfig::GetRandomDataGateFromPool(pool);
        ASSERT_TRUE(gate);
        EXPECT_EQ(pool.size(), left - 1);
        EXPECT_TRUE(std::none_of(pool.begin(), pool.end(),
                                 [&](const auto& entry) { return entry.Get() == gate.Get(); }));
        drawn.insert(gate.Get());
    }
    EXPECT_EQ(drawn.size(), 3u) << "every entry once";
    EXPECT_EQ(GameConfig::DataGatesOne().size(), 3u) << "the tuning record keeps its pool";

    // Capturing starts after the three good draws, so the one warning belongs to the draw from the
    // empty pool, which yields an empty reference.
    Engine::LogCapture log;
    EXPECT_FALSE(GameConfig::GetRandomDataGateFromPool(pool));
    EXPECT_EQ(log.CountAt(Engine::LogLevel::Warning), 1);

    const DataGate* two = Load<DataGate>("data:gates/c");
    EXPECT_EQ(two->simbols, (std::vector<TypeMathSymbol>{TypeMathSymbol::ADD, TypeMathSymbol::MULTIPLY}));
    EXPECT_EQ(two->values, (std::vector<int32_t>{10, 3}));
}

TEST_F(GameConfigTest, OpeningAllItemsUnlocksTheFirstPageOfBodiesOnly) {
    const auto* robot = Load<Modules::Store::StoreItemSettings>("data:store/skins/Robot");
    const auto* knight = Load<Modules::Store::StoreItemSettings>("data:store/skins/Knight");
    // Both items must start locked, or the checks after the unlock would prove nothing.
    ASSERT_TRUE(Saves::StoreItem(*robot).IsLocked());
    ASSERT_TRUE(Saves::StoreItem(*knight).IsLocked());

    GameConfig::OpenAllItemsInStore();

    prefs.Reopen(); // what reached the disk
    EXPECT_FALSE(Saves::StoreItem(*robot).IsLocked());
    EXPECT_TRUE(Saves::StoreItem(*knight).IsLocked()) << "second page";
}

TEST_F(GameConfigTest, APaletteSpanOfZeroOrLessLevelsReadsOneWithAWarning) {
    const struct {
        int32_t configured;
        int32_t read;
        int warnings;
    } cases[] = {{5, 5, 0}, {1, 1, 0}, {0, 1, 1}, {-3, 1, 1}};
    TuningRecord* tuning = Load<TuningRecord>("data:tuning"); // the record GameConfig reads
    for (const auto& c : cases) {
        tuning->changePalitraEachLevels = c.configured;
        Engine::LogCapture log;
        EXPECT_EQ(GameConfig::ChangePalitraEachLevels(), c.read) << c.configured;
        EXPECT_EQ(log.CountAt(Engine::LogLevel::Warning), c.warnings) << c.configured;
    }
}

TEST_F(GameConfigTest, ASecondConfigurationRemovesItselfAndTheFirstStaysInCharge) {
    GameConfig* first = GameConfig::Instance();
    // A tracking reference, because the object is destroyed while the test still asks about it; it
    // then tests as false.
    Engine::Ref<Engine::GameObject> second = &Engine::GameObject::Create("Second");
    second->AddComponent<GameConfig>();
    EXPECT_FALSE(second);
    EXPECT_EQ(GameConfig::Instance(), first);
    // The second configuration was given no tuning, so reading 12 at key 30 of the _speedZ curve
    // shows that the first one still answers.
    EXPECT_FLOAT_EQ(GameConfig::SpeedZ().Evaluate(30.0f), 12.0f);
}

} // namespace
} // namespace Tavrel
