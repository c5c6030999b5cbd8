/*
 * Checks the overlap and ray queries of the Physics interface against small scenes built with the
 * shared fixture. Results are turned into object names, so each expectation shows both which
 * colliders were found and in what order. Besides the filters, the tests settle when a moved
 * object becomes visible to queries, how ties are broken, and that a crowded scene gives the same
 * answer as a plain loop over its colliders.
 */
#include "PhysicsFixture.h"

#include "engine/physics/Physics.h"

#include <gmock/gmock.h>

using Engine::Collider;
using Engine::Vector3;

namespace {

class QueriesTest : public TestSupport::PhysicsFixture {
protected:
    // Keeps the order of the query's result, so the ElementsAre checks below fail on a wrong order
    // as well as on a wrong member.
    std::vector<std::string> Names(const std::vector<Collider*>& colliders) {
        std::vector<std::string> names;
        for (const Collider* collider : colliders) {
            names.push_back(collider->GetGameObject().GetName());
        }
        return names;
    }

    std::vector<std::string>
    Overlap(const Vector3& centre, float radius, uint32_t mask = Engine::Physics::ALL_LAYERS,
            Engine::QueryTriggerInteraction triggers = Engine::QueryTriggerInteraction::Collide) {
        std::vector<Collider*> found;
        Engine::Physics::OverlapSphere(centre, radius, found, mask, triggers);
        return Names(found);
    }
};

// Around the origin with radius 1, A, B and C are in reach, while Far begins 4.75 away.
TEST_F(QueriesTest, OverlapSphereFiltersByLayerTriggerAndEnabledInCreationOrder) {
    Engine::SphereCollider& a = Object("A", {0.0f, 0.0f, 0.0f}).AddComponent<Engine::SphereCollider>(0.25f);
    Engine::BoxCollider& b = Box("B", {0.6f, 0.0f, 0.0f}, Vector3(0.5f));
    Engine::CapsuleCollider& c =
        Object("C", {0.0f, 0.0f, 0.7f}).AddComponent<Engine::CapsuleCollider>(0.2f, 1.0f);
    Object("Far", {5.0f, 0.0f, 0.0f}).AddComponent<Engine::SphereCollider>(0.25f);
    b.GetGameObject().SetLayer(8);
    c.SetIsTrigger(true);
    // Registered again later: results still follow creation order.
    a.SetEnabled(false);
    a.SetEnabled(true);

    EXPECT_THAT(Overlap(Vector3(0.0f), 1.0f), testing::ElementsAre("A", "B", "C"));
    EXPECT_THAT(Overlap(Vector3(0.0f), 1.0f, 1u << 8), testing::ElementsAre("B"));
    // The mask drops B, which is on layer 8, and ignoring triggers drops C.
    EXPECT_THAT(Overlap(Vector3(0.0f), 1.0f, ~(1u << 8), Engine::QueryTriggerInteraction::Ignore),
                testing::ElementsAre("A"));
    // Just beyond the capsule's end cap, just touching the box.
    EXPECT_THAT(Overlap({0.0f, 0.0f, 1.5f}, 0.29f), testing::ElementsAre());
    // The box's top is at y = 0.25 and the query reaches down to 0.5 - 0.26 = 0.24, an overlap of
    // 0.01.
    EXPECT_THAT(Overlap({0.6f, 0.5f, 0.0f}, 0.26f), testing::ElementsAre("B"));
    b.SetEnabled(false);
    EXPECT_THAT(Overlap(Vector3(0.0f), 1.0f), testing::ElementsAre("A", "C"));
}

TEST_F(QueriesTest, QueriesSeeTheLastStepOrAnExplicitSync) {
    Engine::GameObject& object = Object("Crate", {0.0f, 0.0f, 0.0f});
    object.AddComponent<Engine::BoxCollider>(Vector3(1.0f));
    object.GetTransform().SetPosition({3.0f, 0.0f, 0.0f});
    // Moving the transform does not move the collider's shape at once: the query still finds the
    // crate at its old place until a sync or a step.
    EXPECT_THAT(Overlap(Vector3(0.0f), 0.5f), testing::ElementsAre("Crate"));
    physics.SyncTransforms();
    EXPECT_THAT(Overlap(Vector3(0.0f), 0.5f), testing::ElementsAre());
    EXPECT_THAT(Overlap({3.0f, 0.0f, 0.0f}, 0.5f), testing::ElementsAre("Crate"));
}

TEST_F(QueriesTest, RaycastFindsTheNearestEntryPoint) {
    Box("Near", {0.0f, 0.0f, 5.0f}, {2.0f, 2.0f, 2.0f});
    Object("Ball", {0.0f, 0.0f, 10.0f}).AddComponent<Engine::SphereCollider>(1.0f);
    Engine::BoxCollider& trigger = Box("Trigger", {0.0f, 0.0f, 2.0f}, {2.0f, 2.0f, 0.2f});
    trigger.SetIsTrigger(true);

    Engine::RaycastHit hit;
    // The direction is 2 long, yet the distance expected is 1.9, the trigger's front face at 2 -
    // 0.1. Distances are therefore in world units, not multiples of the direction.
    ASSERT_TRUE(Engine::Physics::Raycast(Vector3(0.0f), {0.0f, 0.0f, 2.0f}, hit));
    EXPECT_EQ(hit.collider->GetGameObject().GetName(), "Trigger");
    EXPECT_NEAR(hit.distance, 1.9f, 1e-5f);
    EXPECT_NEAR(hit.normal.z, -1.0f, 1e-5f);

    ASSERT_TRUE(Engine::Physics::Raycast(Vector3(0.0f), {0.0f, 0.0f, 1.0f}, hit, 100.0f,
                                         Engine::Physics::ALL_LAYERS,
                                         Engine::QueryTriggerInteraction::Ignore));
    EXPECT_EQ(hit.collider->GetGameObject().GetName(), "Near");
    EXPECT_NEAR(hit.point.z, 4.0f, 1e-5f);

    // Out of reach, masked out, or starting inside: no hit.
    EXPECT_FALSE(Engine::Physics::Raycast(Vector3(0.0f), {0.0f, 0.0f, 1.0f}, hit, 1.5f));
    EXPECT_FALSE(Engine::Physics::Raycast(Vector3(0.0f), {0.0f, 0.0f, 1.0f}, hit, 100.0f, 1u << 3));
    // Starts at the centre of Near, which is passed over because the ray begins inside it. The
    // ball's front is at 10 - 1 = 9, 4 from the start.
    ASSERT_TRUE(Engine::Physics::Raycast({0.0f, 0.0f, 5.0f}, {0.0f, 0.0f, 1.0f}, hit, 100.0f,
                                         Engine::Physics::ALL_LAYERS,
                                         Engine::QueryTriggerInteraction::Ignore));
    EXPECT_EQ(hit.collider->GetGameObject().GetName(), "Ball");
    EXPECT_NEAR(hit.distance, 4.0f, 1e-5f);
    EXPECT_NEAR(hit.normal.z, -1.0f, 1e-5f);
}

TEST_F(QueriesTest, RaycastAlongAStepEdgeFindsItsSide) {
    // The stair casts along its steps' width to find their edges (a capsule lies across here).
    Object("Rail", {0.0f, 0.0f, 0.0f})
        .AddComponent<Engine::CapsuleCollider>(0.25f, 3.0f, Engine::CapsuleCollider::Axis::X);
    Engine::RaycastHit hit;
    ASSERT_TRUE(Engine::Physics::Raycast({-30.0f, 0.1f, 0.0f}, {1.0f, 0.0f, 0.0f}, hit));
    // The height of 3 includes the caps, so the cap's centre is at x = -1.5 + 0.25 = -1.25. At 0.1
    // above the axis the cap reaches sqrt(0.0625 - 0.01) = 0.2291 further, so the ray enters at
    // about -1.479 rather than at the tip.
    EXPECT_NEAR(hit.point.x, -1.5f + (0.25f - std::sqrt(0.25f * 0.25f - 0.01f)), 1e-4f);
    ASSERT_TRUE(Engine::Physics::Raycast({0.0f, 5.0f, 0.0f}, {0.0f, -1.0f, 0.0f}, hit));
    EXPECT_NEAR(hit.point.y, 0.25f, 1e-5f);
    EXPECT_NEAR(hit.normal.y, 1.0f, 1e-5f);
}

// Both boxes fill the same space and have their front face at z = 2.5, so only creation order can
// decide.
TEST_F(QueriesTest, EqualDistancesGoToTheEarlierCollider) {
    Box("First", {0.0f, 0.0f, 3.0f}, Vector3(1.0f));
    Box("Second", {0.0f, 0.0f, 3.0f}, Vector3(1.0f));
    Engine::RaycastHit hit;
    ASSERT_TRUE(Engine::Physics::Raycast(Vector3(0.0f), {0.0f, 0.0f, 1.0f}, hit));
    EXPECT_EQ(hit.collider->GetGameObject().GetName(), "First");
}

TEST_F(QueriesTest, ManyCollidersGiveTheSameAnswerAsATestOfEach) {
    // A crowd's worth of members: the grid must find exactly what a test of every collider finds.
    std::vector<Engine::SphereCollider*> members;
    for (int i = 0; i < 400; ++i) {
        // Twenty by twenty, 0.45 apart, at three alternating heights. They have no Rigidbody, so
        // they are static and the step leaves them in place.
        const Vector3 position(static_cast<float>(i % 20) * 0.45f, 0.25f * static_cast<float>(i % 3),
                               static_cast<float>(i / 20) * 0.45f);
        std::string name = "M"; // (not "M" + …: GCC 12 warns falsely about that at -O3)
        name += std::to_string(i);
        members.push_back(&Object(name, position).AddComponent<Engine::SphereCollider>(0.22f));
    }
    Steps(1);
    // One centre inside the crowd, one at its corner, and one beyond its edge at a negative
    // coordinate.
    for (const Vector3& centre :
         {Vector3(2.0f, 0.0f, 2.0f), Vector3(8.5f, 0.3f, 0.1f), Vector3(-0.5f, 0.0f, 4.0f)}) {
        std::vector<std::string> expected;
        for (const Engine::SphereCollider* member : members) {
            // Two spheres overlap when their centres are no further apart than the sum of their
            // radii, here 1 + 0.22 = 1.22.
            if (glm::length(member->GetWorldShape().center - centre) <= 1.0f + member->GetRadius()) {
                expected.push_back(member->GetGameObject().GetName());
            }
        }
        // The members were collected in creation order, so comparing the vectors checks the order
        // of the result too.
        EXPECT_EQ(Overlap(centre, 1.0f), expected);
    }
}

} // namespace
