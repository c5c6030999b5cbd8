/*
 * Loads the shipped crowd templates, walks a player crowd into a neutral one and checks the
 * joining and the steering that follows. The fixture adds a road for the crowds to stand on and an
 * art library beside the inherited template library. Joining changes the members' layer but not
 * which crowd they belong to.
 */
#include "CrowdFixture.h"

#include "engine/physics/BoxCollider.h"
#include "engine/render/ArtLibrary.h"
#include "engine/render/RenderTypes.h"
#include "game/Crowd/AttachedCrowd.h"

namespace CrowdTesting {
namespace {

using Engine::Vector3;
using Tavrel::Crowd;
using Tavrel::Human;

class AttachedCrowdTest : public CrowdFixture {
protected:
    AttachedCrowdTest() {
        Engine::RegisterRenderTypes();
        art = std::make_unique<Engine::ArtLibrary>(*assets);
        Engine::GameObject& road = Engine::GameObject::Create("Road");
        road.SetLayer(*Engine::Layers::NameToLayer("ROAD"));
        road.GetTransform().SetPosition(Vector3(0.0f, -0.5f, 10.0f));
        // The box is 1 high and centred at y -0.5, so its top is at y 0, where the crowds spawn.
        // It reaches from z -10 to 30.
        road.AddComponent<Engine::BoxCollider>(Vector3(7.0f, 1.0f, 40.0f));
    }
    // Members declared here are destroyed before inherited ones, so without this reset the
    // template library would outlive `art`.
    ~AttachedCrowdTest() override { library.reset(); }

    Crowd& Shipped(std::string_view id, const Vector3& position) {
        Engine::GameObject* prototype = library->Load(*Engine::AssetId::Parse(id));
        EXPECT_NE(prototype, nullptr) << id;
        return *Spawn(*prototype, position).GetComponent<Crowd>();
    }

    std::unique_ptr<Engine::ArtLibrary> art;
};

TEST_F(AttachedCrowdTest, ANeutralCrowdJoinsThePlayerOnTouchAndThenFollowsItsSteering) {
    Crowd& player = Shipped("template:crowd/crowd_player", Vector3(0.0f));
    Crowd& shield = Shipped("template:crowd/crowd_shield", Vector3(0.0f, 0.0f, 4.0f));
    RunFrames(1);
    player.AddHumanBatch(5);
    shield.AddHumanFormation(3);
    RunFrames(5);
    const int neutral = *Engine::Layers::NameToLayer("NOT_PLAYER_CROWD");
    for (const Engine::Ref<Human>& member : shield.Humans()) {
        ASSERT_EQ(member->GetGameObject().GetLayer(), neutral)
            << "neutral members touch no crowd before joining";
    }
    const Tavrel::AttachedCrowd& attached = *shield.GetComponent<Tavrel::AttachedCrowd>();
    // Advances the player until the crowds touch. The limit of 60 frames turns a join that never
    // happens into a failure at the ASSERT below instead of an endless loop.
    for (int frame = 0; frame < 60 && attached.CrowdHost() == nullptr; ++frame) {
        player.GetTransform().Translate(Vector3(0.0f, 0.0f, 6.0f * STEP), Engine::Space::World);
        RunFrames(1);
    }
    ASSERT_EQ(attached.CrowdHost(), &player);
    const int playerLayer = *Engine::Layers::NameToLayer("PLAYER");
    for (const Engine::Ref<Human>& member : shield.Humans()) {
        EXPECT_EQ(member->GetGameObject().GetLayer(), playerLayer);
    }
    EXPECT_EQ(player.CountHuman(), 5) << "joined members stay in their own crowd";

    // The player steers sideways: the joined crowd keeps its x on the host's and stays ahead.
    player.GetTransform().Translate(Vector3(1.5f, 0.0f, 0.0f), Engine::Space::World);
    // A single frame is enough for the joined crowd to match the host's x; there is no gradual
    // catching up.
    RunFrames(1);
    EXPECT_FLOAT_EQ(shield.GetTransform().GetPosition().x, player.GetTransform().GetPosition().x);
    EXPECT_GT(shield.GetTransform().GetPosition().z, player.GetTransform().GetPosition().z);
}

} // namespace
} // namespace CrowdTesting
