/*
 * Checks that the component switches its object off the first time it runs and leaves later
 * activations alone.
 */
#include "PoolFixture.h"

#include "game/Foundation/ReleaseDisableObject.h"

namespace MyUtilites {
namespace {

using Engine::GameObject;

class ReleaseDisableObjectTest : public PoolTesting::PoolFixture {};

TEST_F(ReleaseDisableObjectTest, SwitchesItsObjectOffOnItsFirstRunOnly) {
    GameObject& panel = GameObject::Create("Panel");
    // Off while it is assembled, so the probe has its trace before Awake and the first hook is
    // recorded.
    panel.SetActive(false);
    panel.AddComponent<PoolTesting::PoolProbe>().trace = &trace;
    panel.AddComponent<ReleaseDisableObject>();
    panel.SetActive(true);
    EXPECT_TRUE(panel.IsActiveSelf()) << "nothing happens before it first runs";
    RunFrames(1);
    EXPECT_FALSE(panel.IsActiveSelf());
    EXPECT_EQ(trace.Joined(), "Awake Panel OnEnable Panel OnDisable Panel");

    panel.SetActive(true);
    // Two frames give a repeated switch-off time to show.
    RunFrames(2);
    EXPECT_TRUE(panel.IsActiveSelf()) << "activated again, it stays on";
}

} // namespace
} // namespace MyUtilites
