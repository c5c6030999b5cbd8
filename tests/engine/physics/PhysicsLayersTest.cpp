/*
 * Checks the table of layer names and of which layer pairs collide, first as constructed, then as
 * loaded from the game's own data, then from broken input. Errors are observed through a
 * LogCapture, which must exist before the load whose messages it counts. The tests together fix
 * one rule: input that cannot be read leaves the table alone, while readable input replaces it and
 * skips just its bad entries.
 */
#include "engine/physics/PhysicsLayers.h"

#include "engine/core/LogCapture.h"

#include <gtest/gtest.h>

#include <filesystem>

using Engine::LogCapture;
using Engine::PhysicsLayers;

namespace {

// Climbs three directories from the path the compiler recorded for this source, which leads out of
// tests/engine/physics to the root that holds data.
std::string GameLayersFile() {
    return (std::filesystem::path(__FILE__).parent_path() / "../../../data/physics/layers.json").string();
}

TEST(PhysicsLayersTest, StartsWithDefaultAndEveryPairColliding) {
    PhysicsLayers layers;
    EXPECT_EQ(layers.NameToLayer("Default"), 0);
    EXPECT_EQ(layers.NameToLayer("PLAYER"), -1);
    EXPECT_EQ(layers.LayerToName(0), "Default");
    EXPECT_EQ(layers.LayerToName(40), "");
    EXPECT_TRUE(layers.Collide(3, 17));
    layers.IgnoreLayerCollision(3, 17);
    // Set as (3, 17) and read as (17, 3): a pair has no order, and passing false below lifts the
    // exception from either side.
    EXPECT_TRUE(layers.GetIgnoreLayerCollision(17, 3));
    EXPECT_FALSE(layers.Collide(3, 17));
    layers.IgnoreLayerCollision(17, 3, false);
    EXPECT_TRUE(layers.Collide(3, 17));
}

TEST(PhysicsLayersTest, TheGameFileNamesItsLayersAndTheirExceptions) {
    PhysicsLayers layers;
    LogCapture log;
    ASSERT_TRUE(layers.LoadFromFile(GameLayersFile()));
    EXPECT_EQ(log.CountAt(Engine::LogLevel::Error), 0) << log.Text();
    const int player = layers.NameToLayer("PLAYER");
    const int enemy = layers.NameToLayer("ENEMY");
    const int onlyPlayer = layers.NameToLayer("ONLY_PLAYER_CROWD");
    const int notPlayer = layers.NameToLayer("NOT_PLAYER_CROWD");
    const int road = layers.NameToLayer("ROAD");
    for (const int layer : {player, enemy, onlyPlayer, notPlayer, road, layers.NameToLayer("TRIGGER"),
                            layers.NameToLayer("OBSTACLE"), layers.NameToLayer("UI")}) {
        // An unknown name gives -1, so a layer dropped from the data shows up here.
        EXPECT_GE(layer, 0);
    }
    EXPECT_TRUE(layers.Collide(player, enemy));
    EXPECT_TRUE(layers.Collide(player, player));
    // An enemy crowd's contact volume meets the player's members only.
    EXPECT_TRUE(layers.Collide(onlyPlayer, player));
    EXPECT_FALSE(layers.Collide(onlyPlayer, enemy));
    EXPECT_FALSE(layers.Collide(onlyPlayer, road));
    // Thrown members fly through crowds but land on the road.
    EXPECT_FALSE(layers.Collide(notPlayer, player));
    EXPECT_FALSE(layers.Collide(notPlayer, enemy));
    EXPECT_TRUE(layers.Collide(notPlayer, road));
    EXPECT_EQ(layers.GetMask({"PLAYER", "ENEMY"}), (1u << player) | (1u << enemy));
}

TEST(PhysicsLayersTest, BrokenFilesKeepTheTableAndNameWhatIsWrong) {
    PhysicsLayers layers;
    layers.SetLayerName(3, "KEEP");
    {
        // This capture has its own scope, so its messages stay apart from those counted further
        // down.
        LogCapture log;
        EXPECT_FALSE(layers.LoadFromJson("{ not json", "broken.json"));
        EXPECT_EQ(log.Count("broken.json"), 1) << log.Text();
        EXPECT_FALSE(layers.LoadFromFile("/nonexistent/layers.json"));
        EXPECT_EQ(log.Count("/nonexistent/layers.json"), 1) << log.Text();
    }
    EXPECT_EQ(layers.NameToLayer("KEEP"), 3);

    LogCapture log;
    // ENEMY has a number out of range, TWIN reuses 8, and ROAD is not a number. The load still
    // succeeds, with these names left out.
    EXPECT_TRUE(layers.LoadFromJson(R"({
        "layers": { "PLAYER": 8, "ENEMY": 40, "TWIN": 8, "ROAD": "twelve" },
        "collidesWith": { "PLAYER": ["PLAYER", "GHOST"], "NOBODY": [] },
        "ignore": [["PLAYER"], ["PLAYER", "PLAYER"]]
    })",
                                    "layers.json"));
    EXPECT_EQ(layers.NameToLayer("PLAYER"), 8);
    EXPECT_EQ(layers.NameToLayer("ENEMY"), -1);
    EXPECT_EQ(layers.NameToLayer("TWIN"), -1);
    EXPECT_EQ(layers.NameToLayer("KEEP"), -1); // a file that loads replaces the names
    EXPECT_EQ(layers.NameToLayer("Default"), 0);
    // PLAYER lists itself under collidesWith, but the valid second ignore pair wins. Default is
    // not in that list, so the pair (8, 0) is off as well.
    EXPECT_FALSE(layers.Collide(8, 8));
    EXPECT_FALSE(layers.Collide(8, 0));
    for (const char* field : {"layers.ENEMY", "layers.TWIN", "layers.ROAD", "collidesWith.PLAYER[1]",
                              "collidesWith.NOBODY", "ignore[0]"}) {
        // The quotes are part of the search text, so a field is matched by its whole path, with
        // one message for each.
        EXPECT_EQ(log.Count(std::string("'") + field + "'"), 1) << field << "\n" << log.Text();
    }
}

} // namespace
