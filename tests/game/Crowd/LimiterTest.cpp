/*
 * Pushes a ball against a static wall and reads the touch flags that Limiter and ControllerBounds
 * keep per side. The flags are static and read through the classes, so they tell which side is
 * touched but not by which member. Physics needs some frames to make or end a contact, hence the
 * runs between a change and its check.
 */
#include "CrowdControlFixture.h"

#include "engine/physics/ConstantForce.h"
#include "game/Crowd/Controller.h"
#include "game/Crowd/ControllerBounds.h"
#include "game/Crowd/Limiter.h"

#include <gtest/gtest.h>

namespace Tavrel::Testing {
namespace {

using Engine::Vector3;

class LimiterTest : public CrowdControlFixture {
protected:
    // A static side wall at x = 3 carrying both side components, and a ball on `layer` that is
    // pushed against it (call Press) and can be taken away.
    Engine::Rigidbody& Setup(std::string_view layer) {
        // The box is 1 wide around x = 3.5, so its near face is at 3.5 - 0.5 = 3.
        Engine::GameObject& wall = Box("Wall", {3.5f, 0.0f, 0.0f}, {1.0f, 2.0f, 10.0f}).GetGameObject();
        wall.AddComponent<Limiter>().SetIsRightLimiter(true);
        // The two setters name opposite sides: true on the first and false on the second both mean
        // the right side.
        wall.AddComponent<ControllerBounds>().SetIsLeftBounds(false);
        Engine::Rigidbody& ball = Ball("Member", {2.6f, 0.0f, 0.0f}, 0.25f, 0.0f, false);
        ball.GetGameObject().SetLayer(*Engine::Layers::NameToLayer(layer));
        return ball;
    }
    static void Press(Engine::Rigidbody& ball) {
        ball.GetGameObject().AddComponent<Engine::ConstantForce>().SetForce({5.0f, 0.0f, 0.0f});
    }
};

TEST_F(LimiterTest, PlayerMembersPressingASideSetItsFlagsUntilTheyLeave) {
    Engine::Rigidbody& ball = Setup("PLAYER");
    Frame();
    Press(ball);
    Frames(20);
    EXPECT_TRUE(Limiter::TouchRightLimiter());
    EXPECT_FALSE(Limiter::TouchLeftLimiter());
    EXPECT_TRUE(ControllerBounds::RightBlock());
    EXPECT_FALSE(ControllerBounds::LeftBlock());

    // The force goes first, or it would drive the ball back towards the wall; the speed it has
    // built up is cleared for the same reason.
    Engine::Object::DestroyImmediate(ball.GetGameObject().GetComponent<Engine::ConstantForce>());
    ball.GetTransform().SetPosition({0.0f, 0.0f, 0.0f});
    ball.SetVelocity({0.0f, 0.0f, 0.0f});
    Frames(3);
    EXPECT_FALSE(Limiter::TouchRightLimiter());
    EXPECT_FALSE(ControllerBounds::RightBlock());
}

TEST_F(LimiterTest, OtherLayersDoNotCount) {
    // Same wall, same push: the layer is the one difference from the test above, so it alone keeps
    // the flags down.
    Engine::Rigidbody& ball = Setup("ENEMY");
    Frame();
    Press(ball);
    Frames(20);
    EXPECT_FALSE(Limiter::TouchRightLimiter());
    EXPECT_FALSE(ControllerBounds::RightBlock());
}

TEST_F(LimiterTest, ClampedLimeterHoldsTheTargetOnTheTouchedSide) {
    Engine::Rigidbody& ball = Setup("PLAYER");
    Engine::GameObject& anchor = Object("Anchor", {1.0f, 0.0f, 0.0f});
    Controller& controller = anchor.AddComponent<Controller>();
    Frame();
    Press(ball);
    Frames(20);
    ASSERT_TRUE(Limiter::TouchRightLimiter());
    // With the right side touched, the anchor's own x = 1 is the limit: a target at 2 is held at
    // 1, one at 0 lies away from the wall and passes. y and z are left as given.
    EXPECT_EQ(controller.ClampedLimeter({2.0f, 0.5f, 7.0f}), Vector3(1.0f, 0.5f, 7.0f));
    EXPECT_EQ(controller.ClampedLimeter({0.0f, 0.5f, 7.0f}), Vector3(0.0f, 0.5f, 7.0f));
}

} // namespace
} // namespace Tavrel::Testing
