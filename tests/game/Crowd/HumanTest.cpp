/*
 * Runs a jump along a three-key curve frame by frame and checks its height halfway, the landing
 * spot and that a second call in mid-air changes nothing.
 */
#include "CrowdFixture.h"

#include "engine/core/Curve.h"

namespace CrowdTesting {
namespace {

using Engine::Vector3;
using Tavrel::Human;

class HumanTest : public CrowdFixture {};

TEST_F(HumanTest, AJumpFollowsItsCurveIgnoresASecondJumpAndLandsOnTheRoad) {
    Engine::GameObject& prototype = Template("template:test/jumper", R"({"layer": "PLAYER", "components": [
        {"type": "Rigidbody", "useGravity": false}, {"type": "HumanPlayer", "_rb": ""}]})");
    Human& human = *Spawn(prototype, Vector3(1.0f, 0.0f, 2.0f)).GetComponent<Human>();
    const Engine::Curve arc(
        {Engine::Keyframe(0.0f, 0.0f), Engine::Keyframe(0.1f, 1.0f), Engine::Keyframe(0.2f, 0.0f)});
    human.Jump(arc);
    EXPECT_TRUE(human.IsJump());
    RunFrames(5); // t = 0.1: the top of the arc, lifted by 1 to 1.5
    const float top = human.GetTransform().GetPosition().y;
    EXPECT_GE(top, 1.0f - 1e-4f);
    EXPECT_LE(top, 1.5f + 1e-4f);
    human.Jump(arc); // ignored while the first runs
    // Eleven frames of 0.02 s make 0.22 s, just past the last key at 0.2. Had the second call
    // restarted the arc, the member would be 0.12 s into it and still in the air.
    RunFrames(6);
    EXPECT_FALSE(human.IsJump());
    const Vector3 landed = human.GetTransform().GetPosition();
    EXPECT_FLOAT_EQ(landed.y, 0.0f);
    EXPECT_FLOAT_EQ(landed.x, 1.0f);
    EXPECT_FLOAT_EQ(landed.z, 2.0f);
    RunFrames(10);
    EXPECT_FLOAT_EQ(human.GetTransform().GetPosition().y, 0.0f) << "no second jump was left running";
}

} // namespace
} // namespace CrowdTesting
