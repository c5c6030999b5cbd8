/*
 * Makes one of two crowd members the leader and then takes the role away, checking its colliders,
 * scale and position both times. The position is moved over frames, so the tests run some before
 * reading it.
 */
#include "CrowdFixture.h"

#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/SphereCollider.h"
#include "game/Crowd/Leader.h"

namespace CrowdTesting {
namespace {

using Engine::Vector3;
using Tavrel::Crowd;
using Tavrel::Human;

class LeaderTest : public CrowdFixture {
protected:
    LeaderTest() {
        // The sphere starts enabled and the capsule disabled, the reverse of what a leader must
        // have, so the checks can see the switch in both directions.
        Engine::GameObject& member = Template("template:test/member", R"({"layer": "PLAYER", "components": [
            {"type": "Rigidbody", "useGravity": false, "constraints": "FreezeRotation"},
            {"type": "SphereCollider", "radius": 0.22},
            {"type": "CapsuleCollider", "enabled": false, "radius": 0.22, "height": 1.0},
            {"type": "HumanPlayer", "_rb": "", "_coll": "", "_sphere": "", "_capsule": "", "_banner": "Banner"}],
            "children": [{"name": "Banner", "active": false}]})");
        crowd = &CrowdOf("Crowd", Vector3(0.0f), member, {Vector3(0.0f), Vector3(0.6f, 0.0f, 0.6f)});
        RunFrames(1);
    }

    Crowd* crowd = nullptr;
};

TEST_F(LeaderTest, TheBannerCarrierKeepsToTheFrontOfItsCrowdOnTheCentreLine) {
    Human& leader = *crowd->Humans()[0]->SetupLeader(true);
    ASSERT_TRUE(leader.ILead());
    EXPECT_TRUE(leader.GetComponent<Engine::CapsuleCollider>()->IsEnabled());
    EXPECT_FALSE(leader.GetComponent<Engine::SphereCollider>()->IsEnabled());
    EXPECT_FLOAT_EQ(leader.GetTransform().GetLocalScale().x, 1.5f);
    // The leader starts at the origin and the other member at (0.6, 0, 0.6). It must move up to z
    // = 0.6 but stay at x = 0, the crowd's own x, and not drift to 0.3, the mean of the two
    // members.
    RunFrames(2);
    const Vector3 position = leader.GetTransform().GetPosition();
    EXPECT_NEAR(position.z, 0.6f, 1e-3f) << "level with the foremost member";
    EXPECT_NEAR(position.x, 0.0f, 1e-3f) << "on the crowd's centre line";

    leader.SetupLeader(false);
    // The frame gives the Leader component time to go, so its removal need not happen inside the
    // call.
    RunFrames(1);
    EXPECT_FALSE(leader.ILead());
    EXPECT_EQ(leader.GetComponent<Tavrel::Leader>(), nullptr);
    EXPECT_TRUE(leader.GetComponent<Engine::SphereCollider>()->IsEnabled());
    EXPECT_FALSE(leader.GetComponent<Engine::CapsuleCollider>()->IsEnabled());
    EXPECT_FLOAT_EQ(leader.GetTransform().GetLocalScale().x, 1.0f);
}

} // namespace
} // namespace CrowdTesting
