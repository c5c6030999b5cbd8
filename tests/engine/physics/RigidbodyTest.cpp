/*
 * Checks how a Rigidbody answers forces, drag, gravity, constraints, kinematic moves, bad input
 * and changes to its transform. Each test sets a body up, runs steps of 0.02 s and compares the
 * result with a value from simple mechanics; 50 steps make one second. Forces and MovePosition
 * targets are given before the step that uses them, so tests that need a lasting push repeat the
 * call in their loop. Transform and body must agree in both directions: a moved transform or
 * parent carries the body along, and the simulated position is written back.
 */
#include "PhysicsFixture.h"

#include "engine/core/LogCapture.h"
#include "engine/core/Rotation.h"
#include "engine/physics/ConstantForce.h"
#include "engine/physics/Physics.h"

#include <cmath>
#include <limits>
#include <string>

using Engine::ForceMode;
using Engine::Rigidbody;
using Engine::RigidbodyConstraints;
using Engine::Vector3;

namespace {

class RigidbodyTest : public TestSupport::PhysicsFixture {
protected:
    // A body without gravity or collider, so only what the test itself applies can change its
    // motion.
    Rigidbody& FreeBody(const Vector3& position = Vector3(0.0f), float mass = 1.0f) {
        Engine::RigidbodyDef def;
        def.mass = mass;
        def.useGravity = false;
        return Object("Body", position).AddComponent<Rigidbody>(def);
    }
};

struct ForceCase {
    const char* name;
    ForceMode mode;
    float expectedSpeed; // after one step of a force 4 on mass 2
};

// The case's name in gtest's messages (instead of the bytes of the struct).
void PrintTo(const ForceCase& value, std::ostream* out) {
    *out << value.name;
}

class ForceModeTest : public RigidbodyTest, public testing::WithParamInterface<ForceCase> {};

TEST_P(ForceModeTest, ChangesVelocityAsDocumented) {
    Rigidbody& body = FreeBody(Vector3(0.0f), 2.0f);
    body.AddForce({4.0f, 0.0f, 0.0f}, GetParam().mode);
    Steps(1);
    EXPECT_NEAR(body.GetVelocity().x, GetParam().expectedSpeed, 1e-5f);
    // A force acts for one step only.
    Steps(1);
    // The speed must neither grow, which would mean the force was kept, nor shrink, so this also
    // relies on the default drag being zero.
    EXPECT_NEAR(body.GetVelocity().x, GetParam().expectedSpeed, 1e-5f);
}

// Only Force and Impulse divide by the mass of 2, and only Force and Acceleration are scaled by
// the step: 0.04, 0.08, 2 and 4.
INSTANTIATE_TEST_SUITE_P(Physics, ForceModeTest,
                         testing::Values(ForceCase{"Force", ForceMode::Force, 4.0f / 2.0f * 0.02f},
                                         ForceCase{"Acceleration", ForceMode::Acceleration, 4.0f * 0.02f},
                                         ForceCase{"Impulse", ForceMode::Impulse, 4.0f / 2.0f},
                                         ForceCase{"VelocityChange", ForceMode::VelocityChange, 4.0f}),
                         [](const testing::TestParamInfo<ForceCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(RigidbodyTest, DampingFollowsTheStatedLaw) {
    Rigidbody& body = FreeBody();
    body.SetDrag(3.5f);
    body.SetVelocity({10.0f, 0.0f, 0.0f});
    Steps(1);
    // Each step divides the velocity by 1 + drag × step, here 1.07, so 10 becomes about 9.346.
    EXPECT_NEAR(body.GetVelocity().x, 10.0f / (1.0f + 3.5f * 0.02f), 1e-4f);
    Steps(9);
    // One step and nine more make ten divisions by 1.07, leaving about 5.08.
    EXPECT_NEAR(body.GetVelocity().x, 10.0f / std::pow(1.0f + 3.5f * 0.02f, 10.0f), 1e-4f);
}

TEST_F(RigidbodyTest, GravityPullsBodiesThatUseIt) {
    Rigidbody& falling = Ball("Falling", {0.0f, 100.0f, 0.0f});
    Rigidbody& floating = Ball("Floating", {5.0f, 100.0f, 0.0f}, 0.25f, 0.0f, false);
    Steps(50);
    EXPECT_NEAR(falling.GetVelocity().y, -9.81f, 1e-3f);
    // Integrating in steps misses the exact fall of 4.905 by about 0.1 (9.81 × 0.02² × 25), which
    // the tolerance has to allow.
    EXPECT_NEAR(falling.GetPosition().y, 100.0f - 0.5f * 9.81f, 0.15f);
    EXPECT_EQ(floating.GetVelocity().y, 0.0f);
    // Gravity is changed between steps and must reach bodies already in motion: 2 units/s² for one
    // second gives z speed 2.
    Engine::Physics::SetGravity({0.0f, 0.0f, 2.0f});
    Steps(50);
    EXPECT_NEAR(falling.GetVelocity().z, 2.0f, 1e-3f);
}

TEST_F(RigidbodyTest, FrozenAxesNeverMove) {
    Ground();
    Rigidbody& body = Ball("Ball", {0.0f, 0.25f, 0.0f});
    // FreezeRotation is named again so that the torque below meets a frozen rotation whatever this
    // call does with the earlier constraints.
    body.SetConstraints(RigidbodyConstraints::FreezePositionX | RigidbodyConstraints::FreezeRotation);
    for (int step = 0; step < 20; ++step) {
        body.AddForce({30.0f, 0.0f, 30.0f});
        body.AddTorque({0.0f, 5.0f, 0.0f});
        Steps(1);
    }
    // Compared exactly, since a frozen axis must not pick up even a rounding error from the force
    // or the contact with the ground.
    EXPECT_EQ(body.GetPosition().x, 0.0f);
    // Shows that the same push does move the free axis. Without friction 0.4 s at 30 units/s²
    // would give about 2.4, so 0.5 leaves room for it.
    EXPECT_GT(body.GetPosition().z, 0.5f);
    EXPECT_EQ(body.GetAngularVelocity(), Vector3(0.0f));
    EXPECT_EQ(body.GetRotation(), Engine::QUATERNION_IDENTITY);
}

TEST_F(RigidbodyTest, TorqueTurnsABodyWithoutFrozenRotation) {
    Rigidbody& body = FreeBody();
    // Any angular drag would slow the spin and spoil the angle reached after one second.
    body.SetAngularDrag(0.0f);
    // VelocityChange sets the spin to 1 rad/s directly, so the body's inertia does not enter the
    // result.
    body.AddTorque({0.0f, 1.0f, 0.0f}, ForceMode::VelocityChange);
    Steps(50); // one second at 1 rad/s
    EXPECT_NEAR(body.GetAngularVelocity().y, 1.0f, 1e-5f);
    // Angle answers in degrees, and one radian is about 57.3.
    EXPECT_NEAR(Engine::Rotation::Angle(body.GetRotation(), Engine::QUATERNION_IDENTITY), 57.3f, 0.5f);
    // Designers' cap on spin.
    body.SetAngularVelocity({0.0f, 100.0f, 0.0f});
    // Read back with no step in between, so the cap applies as soon as the value is set.
    EXPECT_NEAR(body.GetAngularVelocity().y, 7.0f, 1e-4f);
}

TEST_F(RigidbodyTest, KinematicBodyPushesDynamicBodiesAndIgnoresForces) {
    Ground();
    Rigidbody& ball = Ball("Ball", {0.0f, 0.25f, 0.0f});
    Engine::GameObject& pusherObject = Object("Pusher", {-1.0f, 0.5f, 0.0f});
    Engine::RigidbodyDef def;
    def.isKinematic = true;
    Rigidbody& pusher = pusherObject.AddComponent<Rigidbody>(def);
    pusherObject.AddComponent<Engine::BoxCollider>(Vector3(0.5f, 1.0f, 2.0f));
    // Counts from 1 so that each target lies 0.05 ahead, a speed of 2.5 units/s. The face starts
    // at x = -0.75 and the ball's near side at -0.25, so they meet after about ten steps and the
    // pusher ends at x = 2.
    for (int step = 1; step <= 60; ++step) {
        pusher.AddForce({0.0f, 100.0f, 0.0f});
        pusher.MovePosition({-1.0f + 0.05f * static_cast<float>(step), 0.5f, 0.0f});
        Steps(1);
        ASSERT_NEAR(pusher.GetPosition().x, -1.0f + 0.05f * static_cast<float>(step), 1e-5f);
    }
    // Exact, because the upward force given in every step must leave no trace on a kinematic body.
    EXPECT_EQ(pusher.GetPosition().y, 0.5f);
    // The ball stays ahead of the pusher's face (x = pusher + 0.25) by about its radius.
    EXPECT_GT(ball.GetPosition().x, pusher.GetPosition().x + 0.25f + 0.25f - 0.03f);
    EXPECT_NEAR(ball.GetPosition().z, 0.0f, 0.05f);
}

TEST_F(RigidbodyTest, NonFiniteValuesAreRefusedWithOneLogLineEach) {
    Rigidbody& body = FreeBody({1.0f, 2.0f, 3.0f});
    body.SetVelocity({1.0f, 0.0f, 0.0f});
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    Engine::LogCapture log;
    body.AddForce({nan, 0.0f, 0.0f});
    body.AddForce({0.0f, inf, 0.0f}, ForceMode::Impulse);
    body.SetVelocity({0.0f, 0.0f, nan});
    body.SetPosition({inf, 0.0f, 0.0f});
    body.MovePosition({nan, nan, nan});
    // Five refused calls, one error each: two forces, a velocity, a position and a move target.
    EXPECT_EQ(log.CountAt(Engine::LogLevel::Error), 5) << log.Text();
    Steps(1);
    EXPECT_NEAR(body.GetVelocity().x, 1.0f, 1e-6f);
    // From the old position 1 at the old speed 1, one step adds 0.02, so none of the refused
    // values got through.
    EXPECT_NEAR(body.GetPosition().x, 1.02f, 1e-5f);

    // A broken transform is refused once, not every step, and the body heals it.
    body.GetTransform().SetPosition({nan, 0.0f, 0.0f});
    Steps(5);
    EXPECT_EQ(log.Count("non-finite transform"), 1) << log.Text();
    EXPECT_TRUE(std::isfinite(body.GetTransform().GetPosition().x));
}

TEST_F(RigidbodyTest, ChildBodyIsCarriedByItsMovingParentKeepingItsVelocity) {
    Engine::GameObject& anchor = Object("Anchor", {0.0f, 0.0f, 0.0f});
    Engine::GameObject& memberObject = Engine::GameObject::Create("Member");
    memberObject.GetTransform().SetParent(&anchor.GetTransform(), false);
    memberObject.GetTransform().SetLocalPosition({0.0f, 1.0f, 0.5f});
    Engine::RigidbodyDef def;
    def.useGravity = false;
    Rigidbody& member = memberObject.AddComponent<Rigidbody>(def);
    memberObject.AddComponent<Engine::SphereCollider>(0.25f);
    member.SetVelocity({1.0f, 0.0f, 0.0f});
    for (int step = 0; step < 50; ++step) {
        // The steering moves the anchor (12 units/s); the member rides along.
        anchor.GetTransform().Translate({0.0f, 0.0f, 12.0f * 0.02f}, Engine::Space::World);
        Steps(1);
    }
    const Vector3 world = memberObject.GetTransform().GetPosition();
    EXPECT_NEAR(world.x, 1.0f, 1e-4f);
    EXPECT_NEAR(world.z, 12.0f + 0.5f, 1e-3f);
    EXPECT_NEAR(member.GetVelocity().x, 1.0f, 1e-6f);
    // The ride changes the member's position only. If the parent's motion entered the velocity, z
    // would read about 12.
    EXPECT_NEAR(member.GetVelocity().z, 0.0f, 1e-6f);
    // Written back as local values under the parent.
    EXPECT_NEAR(memberObject.GetTransform().GetLocalPosition().x, 1.0f, 1e-4f);
    EXPECT_NEAR(memberObject.GetTransform().GetLocalPosition().z, 0.5f, 1e-3f);

    // Teleported through its own transform, it keeps its velocity too.
    memberObject.GetTransform().SetLocalPosition({-3.0f, 1.0f, 0.5f});
    Steps(1);
    // The new place plus one step of its own motion, 1 × 0.02.
    EXPECT_NEAR(memberObject.GetTransform().GetLocalPosition().x, -3.0f + 0.02f, 1e-4f);
    EXPECT_NEAR(member.GetVelocity().x, 1.0f, 1e-6f);
}

TEST_F(RigidbodyTest, ConstantForceActsEveryStep) {
    Rigidbody& body = Ball("Ball", {0.0f, 10.0f, 0.0f});
    Engine::ConstantForce& lift = body.GetGameObject().AddComponent<Engine::ConstantForce>();
    // On a mass of 1 the y part cancels gravity exactly, and the z part builds up to 1 unit/s in a
    // second.
    lift.SetForce({0.0f, 9.81f, 1.0f});
    Steps(50);
    EXPECT_NEAR(body.GetVelocity().y, 0.0f, 1e-4f);
    EXPECT_NEAR(body.GetVelocity().z, 1.0f, 1e-3f);
    lift.SetEnabled(false);
    Steps(50);
    // With the lift disabled only gravity is left, and one second of it gives the full -9.81.
    EXPECT_NEAR(body.GetVelocity().y, -9.81f, 1e-3f);
}

TEST_F(RigidbodyTest, SettingsChangeWhileRunning) {
    Ground();
    Rigidbody& ball = Ball("Ball", {0.0f, 0.25f, 0.0f});
    Steps(10);
    // A growing sphere (a member touched by the boss's growth trigger) rises with its radius.
    ball.GetComponent<Engine::SphereCollider>()->SetRadius(0.6f);
    Steps(60);
    EXPECT_NEAR(ball.GetPosition().y, 0.6f, 0.02f);
    // Turned kinematic it hangs where it is; turned back it falls again.
    ball.GetComponent<Engine::SphereCollider>()->SetCenter({0.0f, 2.0f, 0.0f});
    ball.SetIsKinematic(true);
    Steps(20);
    EXPECT_NEAR(ball.GetPosition().y, 0.6f, 0.02f);
    ball.SetIsKinematic(false);
    Steps(60);
    // The sphere's centre rests at 0.6 again, so the body's origin ends 2 lower, at -1.4. A fall
    // of 2 takes about 0.64 s, which leaves some 28 of the 60 steps for settling.
    EXPECT_NEAR(ball.GetPosition().y, 0.6f - 2.0f, 0.02f);
}

} // namespace
