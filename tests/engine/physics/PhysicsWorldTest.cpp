/*
 * Checks the simulation as a whole: repeatable results, which components are registered and for
 * how long, refused steps, and colliders that follow a body on a parent object. The determinism
 * test builds its own World, Loop and PhysicsWorld for each run, and the lifetime test creates its
 * physics late on purpose. The remaining tests use the shared fixture, where each frame drives one
 * physics step.
 */
#include "PhysicsFixture.h"

#include "engine/core/LogCapture.h"
#include "engine/core/Loop.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"

#include <cstring>
#include <memory>

using Engine::Rigidbody;
using Engine::Vector3;

namespace {

// A crowd under a moving anchor on a road with a wall, members pushing toward the anchor, some
// destroyed and some re-layered on the way: the positions after `steps` steps, as raw floats.
std::vector<Vector3> RunCrowd(int workers, int steps) {
    // Everything is built anew on each call, so two runs can differ only through the worker count.
    Engine::World world;
    Engine::Loop loop(world);
    Engine::PhysicsWorld physics;
    physics.SetWorkerCount(workers);
    loop.SetPhysicsHook([&](float dt) { physics.Step(dt); });
    physics.Layers().IgnoreLayerCollision(8, 9);

    Engine::GameObject& road = Engine::GameObject::Create("Road");
    road.GetTransform().SetPosition({0.0f, -0.5f, 20.0f});
    road.AddComponent<Engine::BoxCollider>(Vector3(8.0f, 1.0f, 60.0f));
    Engine::GameObject& wall = Engine::GameObject::Create("Wall");
    wall.GetTransform().SetPosition({2.5f, 0.5f, 6.0f});
    wall.AddComponent<Engine::BoxCollider>(Vector3(1.0f, 1.0f, 1.0f));
    Engine::GameObject& anchor = Engine::GameObject::Create("Anchor");
    std::vector<Engine::Ref<Rigidbody>> members;
    for (int i = 0; i < 120; ++i) {
        Engine::GameObject& member = Engine::GameObject::Create("Member");
        member.GetTransform().SetParent(&anchor.GetTransform(), false);
        // Twelve across and ten deep, 0.5 apart, from x = -2.75 to 2.75. Spheres of radius 0.22
        // are 0.44 wide, so neighbours start clear of each other, and heights of 0.26 to 0.30
        // start them above the road's top at y = 0.
        member.GetTransform().SetLocalPosition({static_cast<float>(i % 12) * 0.5f - 2.75f,
                                                0.26f + 0.01f * static_cast<float>(i % 5),
                                                static_cast<float>(i / 12) * 0.5f});
        Engine::RigidbodyDef def;
        def.drag = 3.5f;
        def.constraints = Engine::RigidbodyConstraints::FreezeRotation;
        // A Ref tests false once its body is destroyed, which the loops below rely on after step
        // 40.
        members.emplace_back(member.AddComponent<Rigidbody>(def));
        member.AddComponent<Engine::SphereCollider>(0.22f);
    }
    for (int step = 0; step < steps; ++step) {
        // 0.2 per step of 0.02 s is 10 units a second, or 24 units over 120 steps.
        anchor.GetTransform().Translate({0.0f, 0.0f, 0.2f}, Engine::Space::World);
        const Vector3 target = anchor.GetTransform().GetPosition();
        for (const auto& member : members) {
            if (member) {
                // Normalising makes each push 15 long, however far the member is from the anchor.
                member->AddForce(glm::normalize(target - member->GetPosition()) * 15.0f);
            }
        }
        // The changes come after this step's forces and before its tick, so the simulation has to
        // cope with a body that vanishes with a force already applied.
        if (step == 40) {
            Engine::Object::DestroyImmediate(&members[7]->GetGameObject());
            members[11]->GetGameObject().SetLayer(9);
        }
        loop.Tick(0.02);
    }
    std::vector<Vector3> positions;
    for (const auto& member : members) {
        if (member) {
            positions.push_back(member->GetPosition());
        }
    }
    return positions;
}

// Compares raw bytes, not values, so even 0.0 and -0.0 count as different. The sizes are compared
// first, which keeps memcmp from reading past the shorter array.
bool BitIdentical(const std::vector<Vector3>& a, const std::vector<Vector3>& b) {
    return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(Vector3)) == 0;
}

TEST(PhysicsWorldDeterminismTest, SameInputsGiveTheSamePositionsBitForBit) {
    const std::vector<Vector3> first = RunCrowd(1, 120);
    const std::vector<Vector3> second = RunCrowd(1, 120);
    const std::vector<Vector3> threaded = RunCrowd(4, 120);
    // 120 members less the one destroyed at step 40.
    ASSERT_EQ(first.size(), 119u);
    EXPECT_TRUE(BitIdentical(first, second));
    EXPECT_TRUE(BitIdentical(first, threaded));
    // And the run did something: the crowd travelled with its anchor.
    EXPECT_GT(first[0].z, 20.0f);
}

class PhysicsWorldTest : public TestSupport::PhysicsFixture {};

TEST_F(PhysicsWorldTest, CountsFollowRegistrationAndDestruction) {
    Rigidbody& body = Ball("Ball", {0.0f, 5.0f, 0.0f});
    EXPECT_TRUE(body.IsRegistered());
    EXPECT_EQ(physics.GetBodyCount(), 1);
    EXPECT_EQ(physics.GetColliderCount(), 1);
    Engine::Object::DestroyImmediate(&body.GetGameObject());
    EXPECT_EQ(physics.GetBodyCount(), 0);
    // A step after the only body is gone must still run.
    Steps(1);
}

// The components exist before the PhysicsWorld does. Its constructor must find and register them,
// and its destructor must unregister them and clear the collider's link to its body.
TEST(PhysicsWorldLifetimeTest, AWorldMadeLaterTakesInLiveComponentsAndLetsThemGoWhenDestroyed) {
    Engine::World world;
    Engine::GameObject& object = Engine::GameObject::Create("Ball");
    Rigidbody& body = object.AddComponent<Rigidbody>();
    Engine::SphereCollider& sphere = object.AddComponent<Engine::SphereCollider>(0.5f);
    EXPECT_FALSE(body.IsRegistered());
    {
        Engine::PhysicsWorld physics;
        EXPECT_TRUE(body.IsRegistered());
        EXPECT_TRUE(sphere.IsRegistered());
        EXPECT_EQ(sphere.GetAttachedRigidbody(), &body);
        physics.Step(0.02f);
        EXPECT_LT(body.GetVelocity().y, 0.0f);
    }
    EXPECT_FALSE(body.IsRegistered());
    EXPECT_EQ(sphere.GetAttachedRigidbody(), nullptr);
    // Disabling a component of a world that is gone is harmless.
    sphere.SetEnabled(false);
    body.SetEnabled(false);
}

TEST_F(PhysicsWorldTest, BadStepLengthsAndNestedStepsAreRefused) {
    Rigidbody& body = Ball("Ball", {0.0f, 5.0f, 0.0f});
    Engine::LogCapture log;
    physics.Step(0.0f);
    physics.Step(-1.0f);
    // The zero and negative lengths leave one error between them, and the velocity stays zero
    // although gravity is on.
    EXPECT_EQ(log.CountAt(Engine::LogLevel::Error), 1);
    EXPECT_EQ(body.GetVelocity().y, 0.0f);

    TestSupport::ContactProbe& probe = Probe(Ground().GetGameObject());
    // Calls Step from within a contact hook, that is, while a step is already running.
    probe.onEvent = [&](const std::string&, Engine::Collider&) { physics.Step(0.02f); };
    // The ball's bottom is 0.01 above the road, close enough to touch within two steps.
    body.SetPosition({0.0f, 0.26f, 0.0f});
    Steps(2);
    EXPECT_GE(log.Count("Step called from inside"), 1);
}

TEST_F(PhysicsWorldTest, CollidersMoveWithTheNearestBodyAboveThem) {
    Engine::GameObject& boss = Object("Boss", {0.0f, 3.0f, 0.0f});
    Rigidbody& body = boss.AddComponent<Rigidbody>();
    Engine::GameObject& hand = Engine::GameObject::Create("Hand");
    hand.GetTransform().SetParent(&boss.GetTransform(), false);
    hand.GetTransform().SetLocalPosition({1.0f, 0.0f, 0.0f});
    Engine::SphereCollider& fist = hand.AddComponent<Engine::SphereCollider>(0.3f);
    EXPECT_EQ(fist.GetAttachedRigidbody(), &body);
    Steps(10);
    // The hand has no body of its own, so its collider keeps its offset of 1 from the boss while
    // falling at the boss's height.
    EXPECT_NEAR(fist.GetWorldShape().center.x, 1.0f, 1e-5f);
    EXPECT_NEAR(fist.GetWorldShape().center.y, body.GetPosition().y, 1e-5f);
    // Without the body the collider is static where it stands.
    body.SetEnabled(false);
    EXPECT_EQ(fist.GetAttachedRigidbody(), nullptr);
    const float y = fist.GetWorldShape().center.y;
    Steps(5);
    // Compared exactly, since a static collider must not move at all.
    EXPECT_EQ(fist.GetWorldShape().center.y, y);
}

} // namespace
