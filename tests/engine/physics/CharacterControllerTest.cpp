/*
 * A character is moved by explicit Move calls against a wall, through a trigger and in the way of
 * a rolling ball. Move changes the transform at once, while the trigger events are looked for
 * after a physics step, so that test alternates Move and Steps.
 */
#include "PhysicsFixture.h"

#include "engine/physics/CharacterController.h"

using Engine::CharacterController;
using Engine::Vector3;

namespace {

class CharacterControllerTest : public TestSupport::PhysicsFixture {
protected:
    // The height of 1.8 puts the centre 0.9 above the feet, which is why the tests place the hero
    // at y = 0.9 to stand on the ground.
    CharacterController& Character(const Vector3& position) {
        CharacterController& controller = Object("Hero", position).AddComponent<CharacterController>();
        controller.SetRadius(0.3f);
        controller.SetHeight(1.8f);
        return controller;
    }
};

TEST_F(CharacterControllerTest, MoveStopsAtWallsAndStandsOnTheGround) {
    Ground();
    Box("Wall", {2.0f, 1.0f, 0.0f}, {0.5f, 2.0f, 4.0f});
    CharacterController& hero = Character({0.0f, 0.9f, 0.0f});
    // Unhindered, the moves would add up to 4 units along x, well past the wall. The centre must
    // stop at 1.45: the wall's centre 2, less half its thickness 0.25, less the radius 0.3.
    for (int i = 0; i < 20; ++i) {
        hero.Move({0.2f, -0.1f, 0.0f});
    }
    const Vector3 position = hero.GetTransform().GetPosition();
    EXPECT_NEAR(position.x, 2.0f - 0.25f - 0.3f, 1e-3f);
    EXPECT_NEAR(position.y, 0.9f, 1e-3f);
    EXPECT_TRUE(hero.IsGrounded());
    EXPECT_TRUE((hero.GetCollisionFlags() & CharacterController::SIDES) != 0);
    // Walking along the wall slides.
    hero.Move({0.1f, 0.0f, 0.5f});
    EXPECT_NEAR(hero.GetTransform().GetPosition().z, 0.5f, 1e-3f);
    EXPECT_NEAR(hero.GetTransform().GetPosition().x, 2.0f - 0.25f - 0.3f, 1e-3f);
}

TEST_F(CharacterControllerTest, MovingIntoAPlatformTriggerRaisesTriggerEvents) {
    Engine::BoxCollider& platform = Box("Platform", {0.0f, 0.5f, 3.0f}, {2.0f, 1.0f, 2.0f});
    platform.SetIsTrigger(true);
    Probe(platform.GetGameObject());
    CharacterController& hero = Character({0.0f, 0.9f, 0.0f});
    Probe(hero.GetGameObject());
    for (int i = 0; i < 30; ++i) {
        hero.Move({0.0f, 0.0f, 0.1f}); // walks through: triggers do not stop it
        Steps(1);
    }
    // After 3 units the hero is in the middle of the platform, which spans z from 2 to 4. The next
    // 30 moves carry it to about 6, clear of the far side.
    EXPECT_NEAR(hero.GetTransform().GetPosition().z, 3.0f, 1e-3f);
    EXPECT_EQ(trace.Count("Platform.OnTriggerEnter(Hero)"), 1) << trace.Joined();
    EXPECT_EQ(trace.Count("Hero.OnTriggerEnter(Platform)"), 1) << trace.Joined();
    for (int i = 0; i < 30; ++i) {
        hero.Move({0.0f, 0.0f, 0.1f});
        Steps(1);
    }
    EXPECT_EQ(trace.Count("Platform.OnTriggerExit(Hero)"), 1) << trace.Joined();
}

TEST_F(CharacterControllerTest, DynamicBodiesBumpAgainstIt) {
    Ground();
    CharacterController& hero = Character({0.0f, 0.9f, 0.0f});
    Engine::Rigidbody& ball = Ball("Ball", {-2.0f, 0.25f, 0.0f});
    ball.SetVelocity({4.0f, 0.0f, 0.0f});
    Steps(50);
    // Touching surfaces put the ball's centre at -0.55, the sum of both radii, and 0.03 of overlap
    // is allowed. The hero must not be pushed by the hit.
    EXPECT_LT(ball.GetPosition().x, -0.3f - 0.25f + 0.03f);
    EXPECT_NEAR(hero.GetTransform().GetPosition().x, 0.0f, 1e-6f);
}

} // namespace
