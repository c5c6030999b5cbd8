// The stand-in finish tile from the shipped template, crossed by a real crowd through physics
// contacts: "WIN" once, from the first of the player's members, and never for other layers.
#include "TrackFixture.h"

#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "game/Crowd/Crowd.h"
#include "game/Foundation/GameEventType.h"
#include "game/Track/FinishLine.h"

namespace {

using Tavrel::Crowd;
using Event = Tavrel::GameEventType;

/// Carries its object forward at a steady speed (the steering's forward action, alone).
class RunForward final : public Engine::Component {
public:
    void Update() override {
        GetTransform().Translate(Engine::Vector3(0.0f, 0.0f, 10.0f * Engine::Time::DeltaTime()),
                                 Engine::Space::World);
    }
};

class FinishLineTest : public TestSupport::TrackFixture {
protected:
    FinishLineTest() {
        events->Listen(Event::WIN);
        finish = Spawn(Shipped("template:track/finish"), Engine::VECTOR3_ZERO)
                     .GetComponentInChildren<Tavrel::FinishLine>();
    }

    Crowd& Runner(std::string_view id, int members) {
        Crowd& crowd = *Spawn(Shipped(id), Engine::Vector3(0, 0, -3)).GetComponent<Crowd>();
        RunFrames(1);
        crowd.AddHumanFormation(members);
        crowd.GetGameObject().AddComponent<RunForward>();
        return crowd;
    }

    Tavrel::FinishLine* finish = nullptr;
};

TEST_F(FinishLineTest, TheFirstPlayerMemberWinsOnceAndTheLineShutsItself) {
    Runner("template:crowd/crowd_enemy_hexagon", 12);
    RunFrames(75); // 1.5 s: the enemy crowd has crossed the line
    EXPECT_EQ(events->Count(Event::WIN), 0);
    ASSERT_TRUE(finish->IsEnabled());

    Runner("template:crowd/crowd_player", 12);
    RunFrames(75);
    EXPECT_EQ(events->Count(Event::WIN), 1);
    EXPECT_TRUE(finish->DidFinish());
    EXPECT_FALSE(finish->IsEnabled());
    EXPECT_FALSE(finish->GetComponent<Engine::Collider>()->IsEnabled());
}

} // namespace
