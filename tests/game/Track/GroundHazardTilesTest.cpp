// The shipped hazard tiles and the lava floor: each loads clean, names itself, carries its record,
// and a crowd of 60 run through it loses few on the clear lane and some, not all, straight through.
#include "CrowdHazardFixture.h"

#include "engine/assets/Diagnostics.h"
#include "engine/assets/IDataCheck.h"
#include "engine/core/Time.h"
#include "game/Track/Obstacle.h"

#include <cmath>

namespace HazardTesting {
namespace {

// Puts seven hazard tile templates through one test that first checks the prototype's data and
// then drives crowds over a spawned copy. Each table row gives the template name, the record
// values to expect and two x positions, one on the clear lane and one in the danger. The test lays
// road before and after the tile, and RunThrough drives a new crowd of 60 down each x in turn.
// Both runs use the same tile instance, so a run has to clear away its survivors before the next
// one starts. The two survivor counts are judged mainly against each other.
struct TileCase {
    const char* name;
    const char* tag;
    float laneX;     // the middle of a clear lane
    float straightX; // running into the danger
    int length;
};

// GoogleTest finds this overload by argument-dependent lookup, so it must stay in the namespace of
// TileCase. It makes a failing case print its tile name as the parameter.
void PrintTo(const TileCase& c, std::ostream* out) {
    *out << c.name;
}

class GroundHazardTilesTest : public CrowdHazardFixture, public testing::WithParamInterface<TileCase> {
protected:
    /// Runs a crowd of `count` at `x` along the track at 10 units/s from z = -8 to past the tile;
    /// returns the members left.
    int RunThrough(float x, int count, int length) {
        Crowd& crowd =
            *Spawn(Shipped("template:crowd/crowd_player"), Vector3(x, 0.0f, -8.0f)).GetComponent<Crowd>();
        RunFrames(1);
        // Adding count - 1 relies on the spawned crowd already holding one member: for 60, 59 are
        // added.
        crowd.AddHumanFormation(count - 1);
        RunFrames(30);
        // The crowd object may be destroyed while frames run, so it is held through a Ref that is
        // tested before each later use. A crowd that is gone counts as 0 left.
        const Engine::Ref<Crowd> alive(&crowd);
        const float endZ = static_cast<float>(length) + 6.0f;
        // The anchor moves 10 * 0.02 = 0.2 units a frame. For a tile of length 10 it goes from -8
        // to 16, about 120 frames. The cap of 2000 only ends the loop if the anchor stops making
        // progress.
        for (int frame = 0; frame < 2000 && alive && crowd.GetTransform().GetPosition().z < endZ; ++frame) {
            Engine::Transform& anchor = crowd.GetTransform();
            anchor.SetPosition(anchor.GetPosition() + Vector3(0.0f, 0.0f, 10.0f * STEP));
            RunFrames(1);
        }
        // Another 30 frames pass before the count, so that losses still under way at the end line
        // are included.
        RunFrames(30);
        const int left = alive ? crowd.CountHuman() : 0;
        if (alive) {
            Engine::Object::DestroyImmediate(&crowd.GetGameObject());
        }
        return left;
    }
};

TEST_P(GroundHazardTilesTest, TheTileLoadsCleanAndIsBeatable) {
    const TileCase& c = GetParam();
    const std::string id = std::string("template:obstacles/") + c.name;
    Engine::Diagnostics problems;
    const Engine::GameObject* prototype = library->Load(*Engine::AssetId::Parse(id), problems);
    ASSERT_NE(prototype, nullptr);
    EXPECT_TRUE(problems.Empty()) << problems.ToString();
    EXPECT_EQ(prototype->GetName(), c.name);
    const Tavrel::Obstacle* record = prototype->GetComponent<Tavrel::Obstacle>();
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->Tag(), c.tag);
    EXPECT_LT(record->CoeffDifficulty(), 1.0f);
    EXPECT_FLOAT_EQ(record->Lenght(), static_cast<float>(c.length)) << "a multiple of 10, the tile's ground";
    std::vector<Engine::Component*> components;
    prototype->GetComponentsInChildren<Engine::Component>(components, true);
    for (const Engine::Component* component : components) {
        if (const auto* checked = dynamic_cast<const Engine::IDataCheck*>(component)) {
            // New diagnostics for each component keep a failure message down to the problems of
            // that component alone.
            Engine::Diagnostics wiring;
            Engine::DataCheck check(wiring, id, "");
            checked->CheckData(check);
            EXPECT_TRUE(wiring.Empty()) << wiring.ToString();
        }
    }

    // The tile between two roads, over the lava, as a level lays it out.
    Spawn(Shipped("template:track/road"), Vector3(0.0f, 0.0f, -20.0f), &level->GetTransform());
    Spawn(Shipped("template:track/road"), Vector3(0.0f, 0.0f, -10.0f), &level->GetTransform());
    Spawn(*prototype, Vector3(0.0f), &level->GetTransform());
    // The road resumes where the tile ends. For a length of 20 the pieces stand at 20 and 30, so a
    // run ending at 26 still has ground under it.
    Spawn(Shipped("template:track/road"), Vector3(0.0f, 0.0f, static_cast<float>(c.length)),
          &level->GetTransform());
    Spawn(Shipped("template:track/road"), Vector3(0.0f, 0.0f, static_cast<float>(c.length) + 10.0f),
          &level->GetTransform());
    Spawn(Shipped("template:track/lava_floor"), Vector3(0.0f), &level->GetTransform());
    constexpr int COUNT = 60;
    const int onLane = RunThrough(c.laneX, COUNT, c.length);
    const int straight = RunThrough(c.straightX, COUNT, c.length);
    std::printf("%s: %d of %d kept on the clear lane, %d straight through\n", c.name, onLane, COUNT,
                straight);
    // Integer arithmetic gives 60 * 2 / 3 = 40 as the least number that must survive.
    EXPECT_GE(onLane, COUNT * 2 / 3)
        << "steered to the clear lane, a crowd loses few (those wider than the lane)";
    EXPECT_LT(straight, onLane) << "running into the danger costs members";
    EXPECT_GT(straight, 0) << "but not all of them";
}

INSTANTIATE_TEST_SUITE_P(Shipped, GroundHazardTilesTest,
                         testing::Values(TileCase{"hammer_single", "hammer", 2.6f, 0.0f, 10},
                                         TileCase{"hammer_row", "hammer", 0.0f, -2.0f, 20},
                                         TileCase{"pit_center", "pit", 2.3f, 0.0f, 20},
                                         TileCase{"pit_side", "pit", 1.8f, 0.0f, 20},
                                         TileCase{"ramp_gap", "ramp", 0.0f, 2.8f, 20},
                                         TileCase{"wall_side", "wall", 1.8f, 0.0f, 10},
                                         TileCase{"wall_center", "wall", 2.3f, 0.0f, 10}),
                         [](const testing::TestParamInfo<TileCase>& info) {
                             // The tile name becomes the suffix of the test name, so it has to be
                             // unique in the table and made of letters, digits and underscores.
                             return std::string(info.param.name);
                         });

} // namespace
} // namespace HazardTesting
