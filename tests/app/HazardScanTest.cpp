/*
 * Builds small obstacles in a test world and checks which of their parts HazardScan reports as
 * lane hazards, and with what bounds. Hazard makes an obstacle at a given z and Part hangs box
 * colliders under it; the scan then tracks the obstacle, and Boxes(time) returns its hazards. Part
 * positions are local, so an expected z is the obstacle's z plus the part's own, less half its
 * depth.
 */
#include "HazardScan.h"
#include "WorldFixture.h"

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/Crowd/KillerHuman.h"
#include "game/Track/Obstacle.h"
#include "game/Track/Pit.h"
#include "game/Track/Wall.h"

#include <gtest/gtest.h>

namespace {

using Engine::Vector3;
using Kind = LaneHazard::Kind;

class HazardScanTest : public TestSupport::WorldFixture {
protected:
    static constexpr int OBSTACLE_LAYER = 9;

    // Layer names are shared state: OBSTACLE must be registered before a scan looks for it, and
    // the destructor's Reset keeps the name from reaching other tests.
    HazardScanTest() { Engine::Layers::SetLayerName(OBSTACLE_LAYER, "OBSTACLE"); }
    ~HazardScanTest() override { Engine::Layers::Reset(); }

    // The obstacle stands at x 0 and y 0, so a part's local x is also its world x.
    template <typename T>
    T& Hazard(const std::string& name, float z) {
        Engine::GameObject& object = Engine::GameObject::Create(name);
        object.GetTransform().SetPosition({0.0f, 0.0f, z});
        return object.AddComponent<T>();
    }
    // A box collider of `size` at `position` (local to `parent`).
    Engine::BoxCollider& Part(Engine::Component& parent, const std::string& name, const Vector3& position,
                              const Vector3& size, bool trigger) {
        Engine::GameObject& object = Engine::GameObject::Create(name);
        object.GetTransform().SetParent(&parent.GetTransform(), false);
        object.GetTransform().SetLocalPosition(position);
        Engine::BoxCollider& box = object.AddComponent<Engine::BoxCollider>(size);
        box.SetIsTrigger(trigger);
        return box;
    }

    Engine::PhysicsWorld physics;
};

TEST_F(HazardScanTest, KillVolumesPitsAndWallsAreSeenAndPlatesSensorsAndGroundAreNot) {
    // The bar's centre is at z 10 + 2 = 12 and its depth is 0.5, so it starts at 11.75; its x runs
    // 1 ± 1, from 0 to 2. KillerHuman on the trigger is what sets it apart from the Sensor.
    Tavrel::Obstacle& rotor = Hazard<Tavrel::Obstacle>("rotor_spin", 10.0f);
    Part(rotor, "Bar", {1.0f, 0.5f, 2.0f}, {2.0f, 1.0f, 0.5f}, true)
        .GetGameObject()
        .AddComponent<Tavrel::KillerHuman>();
    Part(rotor, "Sensor", {0.0f, 0.5f, 0.0f}, {7.0f, 1.0f, 0.5f}, true); // starts the action: no harm
    Part(rotor, "Ground", {0.0f, -0.5f, 5.0f}, {7.0f, 1.0f, 10.0f}, false);
    Engine::BoxCollider& post = Part(rotor, "Post", {-3.0f, 0.5f, 2.0f}, {0.5f, 1.0f, 0.5f}, false);
    post.GetGameObject().SetLayer(OBSTACLE_LAYER);
    Tavrel::Pit& pit = Hazard<Tavrel::Pit>("pit_side", 20.0f);
    Part(pit, "Mouth", {2.0f, -1.0f, 2.0f}, {3.0f, 2.0f, 4.0f}, true);
    Tavrel::Wall& wall = Hazard<Tavrel::Wall>("wall_center", 30.0f);
    Part(wall, "Block", {0.0f, 1.0f, 1.0f}, {2.0f, 2.0f, 1.0f}, false);

    HazardScan scan;
    scan.TrackObstacle(rotor);
    scan.TrackObstacle(pit);
    scan.TrackObstacle(wall);
    const std::vector<LaneHazard>& boxes = scan.Boxes(0.0);
    // Fatal on a mismatch because the loop below indexes the four-entry table. Boxes are compared
    // by position, so they must come in the order of tracking, then of adding parts.
    ASSERT_EQ(boxes.size(), 4u);
    struct Expected {
        Kind kind;
        float minX, maxX, minZ;
    };
    const Expected expected[] = {
        {Kind::Kill, 0.0f, 2.0f, 11.75f},     // the bar
        {Kind::Wall, -3.25f, -2.75f, 11.75f}, // a solid part on the obstacle layer
        {Kind::Pit, 0.5f, 3.5f, 20.0f},
        {Kind::Wall, -1.0f, 1.0f, 30.5f},
    };
    for (size_t i = 0; i < boxes.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(boxes[i].kind, expected[i].kind);
        EXPECT_NEAR(boxes[i].minX, expected[i].minX, 1e-4f);
        EXPECT_NEAR(boxes[i].maxX, expected[i].maxX, 1e-4f);
        EXPECT_NEAR(boxes[i].minZ, expected[i].minZ, 1e-4f);
    }
}

TEST_F(HazardScanTest, AMovingPartIsSeenWhereItWentLatelyAndADisabledOneNotAtAll) {
    Tavrel::Obstacle& saw = Hazard<Tavrel::Obstacle>("saw_slide", 0.0f);
    Engine::BoxCollider& disc = Part(saw, "Disc", {-2.0f, 0.5f, 5.0f}, {1.0f, 1.0f, 1.0f}, true);
    disc.GetGameObject().AddComponent<Tavrel::KillerHuman>();
    HazardScan scan;
    scan.TrackObstacle(saw);
    EXPECT_NEAR(scan.Boxes(0.0).at(0).maxX, -1.5f, 1e-4f);
    // It slides right: the box covers its run from where it was.
    disc.GetTransform().SetLocalPosition({2.0f, 0.5f, 5.0f});
    // Brings the colliders up to date with the moved transform before the next scan.
    physics.SyncTransforms();
    // The old and new places joined: from -2 - 0.5 to 2 + 0.5.
    const LaneHazard sliding = scan.Boxes(0.5).at(0);
    EXPECT_NEAR(sliding.minX, -2.5f, 1e-4f);
    EXPECT_NEAR(sliding.maxX, 2.5f, 1e-4f);
    // Two windows later the old place is forgotten.
    scan.Boxes(1.0);
    // Only the new place is left: 2 - 0.5 = 1.5. The scan remembers earlier calls, so the times
    // given to it must keep rising through the test.
    EXPECT_NEAR(scan.Boxes(2.0).at(0).minX, 1.5f, 1e-4f);
    disc.SetEnabled(false);
    EXPECT_TRUE(scan.Boxes(2.1).empty());
    // Gone altogether: nothing, and no dangling read.
    Engine::Object::DestroyImmediate(&saw.GetGameObject());
    EXPECT_TRUE(scan.Boxes(2.2).empty());
}

TEST_F(HazardScanTest, TheSidesAnObstacleDeclaresStandForItsDangerBeforeItsPartsShowIt) {
    struct Case {
        Tavrel::TypeSiteObstacle in, out;
        std::vector<LaneHazard> expected; // each half of the 10-unit tile at z 40 that names a side
    };
    using Site = Tavrel::TypeSiteObstacle;
    // The first site covers z 40 to 45, the second 45 to 50. Sides are cut from a width of 7: LEFT
    // is -3.5 to 0, RIGHT 0 to 3.5, CENTER the middle third, about -1.17 to 1.17.
    const Case cases[] = {
        {Site::LEFT,
         Site::RIGHT,
         {{-3.5f, 0.0f, 40.0f, 45.0f, Kind::Declared}, {0.0f, 3.5f, 45.0f, 50.0f, Kind::Declared}}},
        {Site::CENTER, Site::NULL_SITE, {{-3.5f / 3.0f, 3.5f / 3.0f, 40.0f, 45.0f, Kind::Declared}}},
        {Site::NULL_SITE, Site::NULL_SITE, {}}, // the whole width tells no lane from another
    };
    // Obstacles of earlier cases stay in the world; a fresh scan that tracks only the current one
    // keeps them out of the result.
    for (const Case& c : cases) {
        Tavrel::Obstacle& obstacle = Hazard<Tavrel::Obstacle>("declared", 40.0f);
        obstacle.SetSites(c.in, c.out);
        HazardScan scan;
        scan.TrackObstacle(obstacle);
        const std::vector<LaneHazard>& boxes = scan.Boxes(0.0);
        ASSERT_EQ(boxes.size(), c.expected.size());
        for (size_t i = 0; i < boxes.size(); ++i) {
            EXPECT_EQ(boxes[i].kind, Kind::Declared);
            EXPECT_NEAR(boxes[i].minX, c.expected[i].minX, 1e-4f);
            EXPECT_NEAR(boxes[i].maxX, c.expected[i].maxX, 1e-4f);
            EXPECT_NEAR(boxes[i].minZ, c.expected[i].minZ, 1e-4f);
            EXPECT_NEAR(boxes[i].maxZ, c.expected[i].maxZ, 1e-4f);
        }
    }
}

} // namespace
