// The shipped button bridge tile with a real crowd running over it: the crowd that presses the
// plate crosses on the deck; one that keeps to the right lane misses the plate and runs into the pit.
#include "TrackFixture.h"

#include "engine/audio/AudioTypes.h"
#include "game/Crowd/Crowd.h"
#include "game/Crowd/Human.h"
#include "game/Foundation/EventManager.h"
#include "game/Foundation/GameEventType.h"
#include "game/Track/SwatterButtonBridge.h"
#include "game/Track/TriggerObstacleAction.h"

namespace {

/// Counts the members that enter the trigger beside it (the pit's: the members it would take).
class PitProbe final : public Engine::Component {
public:
    void OnTriggerEnter(Engine::Collider& other) override {
        entered += other.GetComponentInParent<Tavrel::Human>() != nullptr ? 1 : 0;
    }
    int entered = 0;
};

class BridgeButtonTileTest : public TestSupport::TrackFixture {
protected:
    BridgeButtonTileTest() { Engine::RegisterAudioTypes(); } // the tile clicks when it sends

    struct Run {
        bool pressed = false;
        int crossed = 0; // members past the gap, standing on the road
        int intoPit = 0;
    };

    /// A player crowd of `count` members at lane `x` runs over the tile (3.4 s).
    Run RunOver(float x, int count) {
        Engine::GameObject& tile = Spawn(Shipped("template:obstacles/bridge_button"), Engine::VECTOR3_ZERO);
        for (const float z : {-10.0f, 40.0f, 50.0f}) {
            Spawn(Shipped("template:track/road"), Engine::Vector3(0, 0, z));
        }
        const Engine::Ref<Tavrel::Crowd> crowd(
            Spawn(Shipped("template:track/crowd_player_level"), Engine::Vector3(x, 0, -4))
                .GetComponent<Tavrel::Crowd>());
        PitProbe& probe = tile.GetTransform().Find("Pit")->GetGameObject().AddComponent<PitProbe>();
        RunFrames(1);
        crowd->AddHumanFormation(count - crowd->CountHuman());
        RunFrames(25);
        Tavrel::EventManager::EmitEvent(Tavrel::GameEventType::TAP_TO_PLAY);
        RunFrames(170); // the front is about 36 along
        Run run;
        run.intoPit = probe.entered;
        run.pressed = tile.GetComponentInChildren<Tavrel::TriggerObstacleAction>()->IsPressed();
        if (crowd.Get() == nullptr) {
            return run; // every member fell: the crowd ended
        }
        for (const Engine::Ref<Tavrel::Human>& member : crowd->Humans()) {
            if (member.Get() == nullptr) {
                continue;
            }
            const Engine::Vector3 at = member->GetTransform().GetPosition();
            run.crossed += at.z > 31.0f && at.y > -0.5f ? 1 : 0;
        }
        return run;
    }
};

TEST_F(BridgeButtonTileTest, TheCrowdThatPressesThePlateCrossesOnTheDeck) {
    const Run run = RunOver(-1.5f, 30);
    EXPECT_TRUE(run.pressed);
    EXPECT_EQ(run.intoPit, 0);
    EXPECT_EQ(run.crossed, 30);
}

TEST_F(BridgeButtonTileTest, ACrowdOnTheRightLaneMissesThePlateAndRunsIntoThePit) {
    const Run run = RunOver(2.6f, 8);
    EXPECT_FALSE(run.pressed);
    EXPECT_GE(run.intoPit, 7);
}

} // namespace
