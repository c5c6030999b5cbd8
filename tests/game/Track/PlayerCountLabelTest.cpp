// The player's count label, from the shipped crowd: over the crowd wherever it runs, higher for a
// bigger crowd, and hidden when the boss fight begins.
#include "TrackFixture.h"

#include "engine/text/TextMesh.h"
#include "game/Crowd/Crowd.h"
#include "game/Foundation/EventManager.h"
#include "game/Foundation/GameEventType.h"
#include "game/UI/TextMover.h"

namespace {

using Engine::Vector3;
using Tavrel::Crowd;

// Spawns the shipped crowd and records where its text stands, then grows and moves the crowd and
// compares the text's new place and height with that record. The closing step emits an event and
// reads the outcome with no frame between.
class PlayerCountLabelTest : public TestSupport::TrackFixture {};

TEST_F(PlayerCountLabelTest, StandsOverTheCrowdRisesWithItsSizeAndHidesAtTheBossFight) {
    Crowd& crowd =
        *Spawn(Shipped("template:track/crowd_player_level"), Vector3(1.0f, 0.0f, 5.0f)).GetComponent<Crowd>();
    RunFrames(1);
    Engine::Transform& text = *crowd.GetTransform().Find("Count/Text");
    ASSERT_NE(crowd.GetComponentInChildren<Tavrel::TextMover>(), nullptr);
    const Vector3 small = text.GetPosition();
    EXPECT_NEAR(small.x, crowd.GetTransform().GetPosition().x, 1e-4f);
    EXPECT_NEAR(small.z, crowd.GetTransform().GetPosition().z, 1e-4f);
    EXPECT_GE(small.y, 2.0f) << "over the members' heads";

    // Both changes come before the same single frame, so one frame has to be enough for the text
    // to catch up in place and in height.
    crowd.AddHumanFormation(200);
    crowd.GetTransform().SetPosition(Vector3(-2.0f, 0.0f, 40.0f));
    RunFrames(1);
    const Vector3 big = text.GetPosition();
    EXPECT_NEAR(big.x, -2.0f, 1e-4f);
    EXPECT_NEAR(big.z, 40.0f, 1e-4f);
    EXPECT_GT(big.y, small.y + 0.3f) << "a bigger crowd carries its number higher";
    EXPECT_LT(big.y, small.y + 1.5f);
    // Checked against the crowd's own count and not against 200, which leaves out whatever the
    // crowd held before the call.
    EXPECT_EQ(text.GetComponent<Engine::TextMesh>()->GetText(), std::to_string(crowd.CountHuman()));

    Tavrel::EventManager::EmitEvent(Tavrel::GameEventType::START_BOSS_FIGHT);
    EXPECT_FALSE(text.GetGameObject().IsActiveSelf());
}

} // namespace
