// The obstacle weights: one registered instance, weights in the preference store that are
// written but not saved, and the defaults without an instance.
#include "PrefsSandbox.h"

#include "engine/core/GameObject.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Loop.h"
#include "engine/core/Prefs.h"
#include "engine/core/World.h"
#include "game/Flow/ConfigObstacles.h"

#include <gtest/gtest.h>

namespace {

using Tavrel::ConfigObstacles;

class ConfigObstaclesTest : public ::testing::Test {
protected:
    // The record of warnings already given is static and outlives a fixture. It is cleared for
    // each test, so the count of one in the last test does not depend on which tests ran before.
    ConfigObstaclesTest() { ConfigObstacles::ForgetWarnings(); }

    Modules::Saves::PrefsSandbox prefs;
    Engine::World world;
    Engine::Loop loop{world};
};

TEST_F(ConfigObstaclesTest, TheFirstInstanceStaysAndASecondDestroysItsOwnObject) {
    ConfigObstacles& first = Engine::GameObject::Create("First").AddComponent<ConfigObstacles>();
    Engine::Ref<Engine::GameObject> second(&Engine::GameObject::Create("Second"));
    second->AddComponent<ConfigObstacles>();
    EXPECT_EQ(ConfigObstacles::Instance(), &first);
    // No frame runs between adding the component and this check, so the second object has to be
    // gone at once, not at the end of a frame.
    EXPECT_EQ(second.Get(), nullptr);
    first.SetValues(7.0f, -3.0f, 1e30f, 2.0f); // held to 0 .. MAX_WEIGHT as data is
    EXPECT_EQ(ConfigObstacles::DefaultWeightForObstacles(), 7.0f);
    EXPECT_EQ(ConfigObstacles::ReduceWeightForObstaclesAfterGeneration(), 0.0f);
    EXPECT_EQ(ConfigObstacles::MinWeightToGrow(), ConfigObstacles::MAX_WEIGHT);
    EXPECT_EQ(ConfigObstacles::DeltaObstacleGrow(), 2.0f);
}

TEST_F(ConfigObstaclesTest, AFirstReadStoresTheDefaultWhichTheNextSaveWrites) {
    Engine::GameObject::Create("Config").AddComponent<ConfigObstacles>().SetValues(7.0f, 1.0f, 1.0f, 1.0f);
    // No key is stored yet, so the read falls back to the instance's 7 and writes it under
    // "ConfigObstacle" followed by the name.
    EXPECT_EQ(ConfigObstacles::GetWeight("saw"), 7.0f);
    EXPECT_EQ(Engine::Prefs::GetFloat("ConfigObstaclesaw"), 7.0f);
    ConfigObstacles::SetWeight("rotor", 3.5f);
    // A negative weight is raised to 0. It then reads back as 0 and not as the default 7, so a
    // stored zero counts as a value and not as a missing key.
    ConfigObstacles::SetWeight("hammer", -1.0f);
    EXPECT_EQ(ConfigObstacles::GetWeight("rotor"), 3.5f);
    EXPECT_EQ(ConfigObstacles::GetWeight("hammer"), 0.0f);
    prefs.Reopen(); // nothing was saved by the weights themselves
    EXPECT_FALSE(Engine::Prefs::HasKey("ConfigObstaclesaw"));
    EXPECT_FALSE(Engine::Prefs::HasKey("ConfigObstaclerotor"));
    // The reopened store has lost the first rotor weight, so it is set again before the explicit
    // save.
    ConfigObstacles::SetWeight("rotor", 3.5f);
    ASSERT_TRUE(Engine::Prefs::Save());
    prefs.Reopen();
    EXPECT_EQ(ConfigObstacles::GetWeight("rotor"), 3.5f);
}

TEST_F(ConfigObstaclesTest, AWeightThatIsNoNumberReadsAsTheDefaultAndStays) {
    Engine::GameObject::Create("Config").AddComponent<ConfigObstacles>();
    ASSERT_TRUE(Engine::Prefs::SetString("ConfigObstaclesaw", "heavy"));
    EXPECT_EQ(ConfigObstacles::GetWeight("saw"), ConfigObstacles::DEFAULT_WEIGHT_FOR_OBSTACLES);
    // Unlike a missing key, a value of the wrong kind is not replaced by the default when it is
    // read.
    EXPECT_EQ(Engine::Prefs::GetString("ConfigObstaclesaw"), "heavy");
}

TEST_F(ConfigObstaclesTest, WithoutAnInstanceTheDefaultsServeWithOneWarning) {
    Engine::LogCapture log;
    EXPECT_EQ(ConfigObstacles::Instance(), nullptr);
    EXPECT_EQ(ConfigObstacles::GetWeight("saw"), ConfigObstacles::DEFAULT_WEIGHT_FOR_OBSTACLES);
    // The four fallback reads in this test share a single warning.
    EXPECT_EQ(ConfigObstacles::ReduceWeightForObstaclesAfterGeneration(),
              ConfigObstacles::DEFAULT_REDUCE_WEIGHT);
    EXPECT_EQ(ConfigObstacles::MinWeightToGrow(), ConfigObstacles::DEFAULT_MIN_WEIGHT_TO_GROW);
    EXPECT_EQ(ConfigObstacles::DeltaObstacleGrow(), ConfigObstacles::DEFAULT_DELTA_OBSTACLE_GROW);
    EXPECT_EQ(log.Count("no ConfigObstacles in the scene"), 1) << log.Text();
}

} // namespace
