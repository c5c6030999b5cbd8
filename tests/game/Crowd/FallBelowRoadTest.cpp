// Members that sink below the road can never come back to it: they leave their crowd the way a
// dead member does, quietly, and a fight's pull never holds them against the road's underside.
#include "CrowdFixture.h"
#include "RecordingHaptics.h"

#include "engine/core/LogCapture.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/ArtLibrary.h"
#include "engine/render/RenderTypes.h"

#include <vector>

namespace CrowdTesting {
namespace {

using Engine::Vector3;
using Tavrel::Crowd;
using Tavrel::Human;

class FallBelowRoadTest : public CrowdFixture {
protected:
    FallBelowRoadTest() {
        Engine::RegisterRenderTypes();
        art = std::make_unique<Engine::ArtLibrary>(*assets);
        events->Listen(Tavrel::GameEventType::I_READY_SELFDESTROY);
    }
    ~FallBelowRoadTest() override {
        library.reset();
        art.reset();
    }

    /// A road ground box, `depth` deep, its top at y = 0, 7 wide and 20 long from z = 0.
    static void Road(float depth) {
        Engine::GameObject& road = Engine::GameObject::Create("Road");
        road.SetLayer(*Engine::Layers::NameToLayer("ROAD"));
        road.GetTransform().SetPosition(Vector3(0.0f, -0.5f * depth, 10.0f));
        road.AddComponent<Engine::BoxCollider>(Vector3(7.0f, depth, 20.0f));
    }

    /// A crowd of shipped player members at the given places, its count changes recorded.
    Crowd& Players(const std::vector<Vector3>& places) {
        const Engine::GameObject* member =
            library->Load(*Engine::AssetId::Parse("template:crowd/human_player"));
        EXPECT_NE(member, nullptr);
        Crowd& crowd = CrowdOf("Players", Vector3(0.0f, 0.0f, 5.0f), *member, places);
        crowd.OnChangeCountHumans().Add(
            Engine::Listener<int>::Tagged(nullptr, &counts, [this](int n) { counts.push_back(n); }));
        return crowd;
    }

    std::unique_ptr<Engine::ArtLibrary> art;
    std::vector<int> counts;
};

TEST_F(FallBelowRoadTest, MembersThatFallBelowTheRoadLeaveTheirCrowdAsTheDeadDoWithoutAPulse) {
    Road(4.0f);
    RecordingHaptics haptics;
    Engine::LogCapture log;
    // Two members stand on the road; two stand beside it, on nothing.
    Crowd& crowd = Players(
        {Vector3(0.0f), Vector3(0.5f, 0.0f, 0.0f), Vector3(5.0f, 0.0f, 0.0f), Vector3(-5.0f, 0.0f, 0.0f)});
    RunFrames(1);
    counts.clear();
    ASSERT_EQ(crowd.CountHuman(), 4);

    RunFrames(100); // 2 s: a free fall with the members' drag passes 2 units below in about 1 s
    EXPECT_EQ(crowd.CountHuman(), 2) << "the two on the road stay";
    EXPECT_EQ(counts, (std::vector<int>{3, 2}));
    EXPECT_EQ(events->Count(Tavrel::GameEventType::I_READY_SELFDESTROY), 2);
    EXPECT_EQ(log.Count("fell below the road"), 2) << log.Text();
    EXPECT_TRUE(haptics.played.empty()) << "a player does not feel a member lost off the track";
    EXPECT_EQ(Started(crowd), 0);

    // The last members going the same way end the crowd, once.
    for (const Engine::Ref<Human>& member : crowd.Humans()) {
        member->GetTransform().SetPosition(Vector3(0.0f, -3.0f, 30.0f)); // past the road's far end
    }
    RunFrames(2);
    EXPECT_EQ(crowd.CountHuman(), 0);
    EXPECT_EQ(Started(crowd), 1);
    EXPECT_TRUE(crowd.DidAllDestroy());
}

// A won level's crowd dances where it stands, its colliders off: it must not sink through the road
// behind the win panel (each member reported fallen, then the crowd's end after the win).
TEST_F(FallBelowRoadTest, AWinningCrowdDancesInPlaceInsteadOfSinkingThroughTheRoad) {
    Road(4.0f);
    Engine::LogCapture log;
    Crowd& crowd = Players({Vector3(0.0f), Vector3(0.5f, 0.0f, 0.0f), Vector3(-0.5f, 0.0f, 0.0f)});
    RunFrames(1);
    Tavrel::EventManager::EmitEvent(Tavrel::GameEventType::WIN);
    RunFrames(150); // 3 s
    EXPECT_EQ(crowd.CountHuman(), 3);
    for (const Engine::Ref<Human>& member : crowd.Humans()) {
        EXPECT_NEAR(member->GetTransform().GetPosition().y, 0.0f, 0.05f);
    }
    EXPECT_EQ(log.Count("fell below the road"), 0) << log.Text();
    EXPECT_FALSE(crowd.DidAllDestroy());
}

struct OffTheRoadCase {
    const char* name;
    float groundDepth;
    Vector3 place; // of the member off the road, from the crowd's anchor at (0, 0, 5)
};

// A fighting member off the road's top (squeezed out under it, or pushed over its edge) has lost
// its footing: it falls away and leaves instead of being held against the road's underside or
// side by its own pull, where nobody can reach it. The pull never lifts a member either: the one
// standing under the fight point stays on the road instead of hovering at the point's height.
TEST_F(FallBelowRoadTest, AFightingMemberOffTheRoadFallsAwayInsteadOfBeingHeldAgainstTheGround) {
    const OffTheRoadCase cases[] = {
        {"under a thin ground", 1.0f, Vector3(0.0f, -1.5f, 0.0f)},
        {"against the ground's side", 4.0f, Vector3(3.72f, -0.8f, 0.0f)},
    };
    for (const OffTheRoadCase& c : cases) {
        SCOPED_TRACE(c.name);
        Road(c.groundDepth);
        Tavrel::PointFight::Instance()->GetTransform().SetPosition(Vector3(0.0f, 0.3f, 5.0f));
        Crowd& crowd = Players({Vector3(0.0f), c.place});
        RunFrames(1);
        crowd.OnFirstContactWithEnemy();
        const Engine::Ref<Human> off = crowd.Humans()[1];

        RunFrames(150); // 3 s
        EXPECT_EQ(crowd.CountHuman(), 1)
            << "the member off the road was held at " << (off ? off->GetTransform().GetPosition().y : 0.0f);
        EXPECT_LT(std::abs(crowd.Humans()[0]->GetTransform().GetPosition().y), 0.02f)
            << "the other stands on the road";
        Engine::Object::DestroyImmediate(&crowd.GetGameObject());
        Engine::Object::DestroyImmediate(Engine::GameObject::Find("Road"));
        RunFrames(1);
    }
}

} // namespace
} // namespace CrowdTesting
