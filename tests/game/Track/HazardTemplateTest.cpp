// The shipped rotor, saw, swatter and thorn tiles: their records and wiring, and a crowd driven
// through each at the run's speed, with the physics of a level: one that runs straight through
// loses some members but not all, one steered to the clear lane (where the tile has one) few.
#include "HazardFixture.h"

#include "engine/assets/Diagnostics.h"
#include "engine/assets/IDataCheck.h"
#include "game/Crowd/Crowd.h"
#include "game/Track/HazardLosses.h"
#include "game/Track/Obstacle.h"

#include <cmath>
#include <cstdio>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace {

using Tavrel::Crowd;

struct Tile {
    const char* name;
    const char* tag;
    std::optional<float> clearLane; // the x a steered crowd keeps to, if the tile has a clear lane
};

void PrintTo(const Tile& tile, std::ostream* out) {
    *out << tile.name;
}

// clang-format off
const Tile TILES[] = {
    {"rotor_spin", "rotor", 1.9f},       {"rotor_slide", "rotor", std::nullopt},
    {"saw_slide", "saw", std::nullopt},          {"saw_plate", "saw", 2.0f},
    {"swatter_pair", "swatter", std::nullopt},   {"swatter_corner", "swatter", 2.0f},
    {"swatter_one", "swatter", -2.0f},           {"swatter_site", "swatter", std::nullopt},
    {"swatter_button", "swatter", std::nullopt},         {"thorn_rise", "thorn", 1.9f},
    {"thorn_plate", "thorn", -1.9f},
};
// clang-format on

class HazardTemplateTest : public TestSupport::HazardFixture {
protected:
    struct Run {
        int start = 0;
        int left = 0;
        int recorded = 0;
    };

    /// A crowd of `count` members from z = 0 runs at 10 units/s along x = `lane` through the tile
    /// (placed at z = 20 on a track with a loss ledger) until it stands well past it.
    Run Drive(const Tile& tile, int count, float lane) {
        Engine::GameObject& track = Engine::GameObject::Create("Track");
        Tavrel::HazardLosses& losses = track.AddComponent<Tavrel::HazardLosses>();
        const Engine::GameObject& road = Shipped("template:track/road");
        for (float z = -10.0f; z < 20.0f; z += 10.0f) {
            Spawn(road, Engine::Vector3(0.0f, 0.0f, z), &track.GetTransform());
        }
        Engine::GameObject& hazard = Spawn(Shipped(std::string("template:obstacles/") + tile.name),
                                           Engine::Vector3(0.0f, 0.0f, 20.0f), &track.GetTransform());
        const float end = 20.0f + hazard.GetComponent<Tavrel::Obstacle>()->Lenght();
        for (float z = end; z < end + 30.0f; z += 10.0f) {
            Spawn(road, Engine::Vector3(0.0f, 0.0f, z), &track.GetTransform());
        }
        Crowd& crowd = *Spawn(Shipped("template:crowd/crowd_player"), Engine::Vector3(lane, 0.0f, 0.0f))
                            .GetComponent<Crowd>();
        RunFrames(1);
        crowd.AddHumanFormation(count);
        RunFrames(30);
        crowd.Run();
        Run run;
        run.start = crowd.CountHuman();
        Engine::Transform& anchor = crowd.GetTransform();
        while (anchor.GetPosition().z < end + 12.0f) {
            anchor.SetPosition(anchor.GetPosition() + Engine::Vector3(0.0f, 0.0f, 10.0f * STEP));
            RunFrames(1);
        }
        RunFrames(30);
        run.left = crowd.CountHuman();
        run.recorded = losses.PlayerLosses(tile.tag);
        Engine::Object::DestroyImmediate(&crowd.GetGameObject());
        Engine::Object::DestroyImmediate(&track);
        return run;
    }
};

TEST_F(HazardTemplateTest, EachTileIsARecordTheGeneratorCanPlaceWiredAsItsDataCheckWants) {
    for (const Tile& tile : TILES) {
        const Engine::GameObject& prototype = Shipped(std::string("template:obstacles/") + tile.name);
        EXPECT_EQ(prototype.GetName(), tile.name);
        const auto* obstacle = prototype.GetComponent<Tavrel::Obstacle>();
        ASSERT_NE(obstacle, nullptr) << tile.name;
        EXPECT_EQ(obstacle->Tag(), tile.tag);
        EXPECT_GT(obstacle->Lenght(), 0.0f) << tile.name;
        EXPECT_EQ(std::fmod(obstacle->Lenght(), 10.0f), 0.0f) << tile.name;
        EXPECT_LT(obstacle->CoeffDifficulty(), 1.0f) << tile.name << ": it costs members";
        EXPECT_GE(obstacle->CountGenerateInPool(), 1) << tile.name;

        Engine::Diagnostics problems;
        std::vector<Engine::Component*> components;
        prototype.GetComponentsInChildren<Engine::Component>(components, true);
        for (const Engine::Component* component : components) {
            if (const auto* checked = dynamic_cast<const Engine::IDataCheck*>(component)) {
                Engine::DataCheck check(problems, tile.name, "");
                checked->CheckData(check);
            }
        }
        EXPECT_TRUE(problems.Empty()) << problems.ToString();
    }
}

// One case per tile, so the runs go side by side.
class HazardTileRunTest : public HazardTemplateTest, public ::testing::WithParamInterface<Tile> {};

TEST_P(HazardTileRunTest, ACrowdRunningStraightLosesSomeButNotAllAndOneInTheClearLaneFew) {
    const Tile& tile = GetParam();
    for (const int count : {30, 90}) {
        const Run straight = Drive(tile, count, 0.0f);
        std::printf("%-16s straight: %d of %d lost", tile.name, straight.start - straight.left,
                    straight.start);
        EXPECT_LT(straight.left, straight.start) << tile.name << ": nobody lost running straight";
        EXPECT_GT(straight.left, straight.start / 4) << tile.name << ": too deadly";
        EXPECT_EQ(straight.recorded, straight.start - straight.left)
            << tile.name << ": every loss on the ledger";
        if (tile.clearLane) {
            const Run steered = Drive(tile, count, *tile.clearLane);
            std::printf("; lane x = %.1f: %d lost", *tile.clearLane, steered.start - steered.left);
            EXPECT_LE(steered.start - steered.left, steered.start / 5)
                << tile.name << ": the clear lane costs too much";
        }
        std::printf("\n");
    }
}

INSTANTIATE_TEST_SUITE_P(ShippedTiles, HazardTileRunTest, ::testing::ValuesIn(TILES),
                         [](const ::testing::TestParamInfo<Tile>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
