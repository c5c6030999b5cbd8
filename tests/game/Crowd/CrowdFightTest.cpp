// Two small crowds built from the shipped templates meet on a road and trade members one for
// one through real physics contacts.
#include "CrowdFixture.h"

#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/ArtLibrary.h"
#include "engine/render/RenderTypes.h"
#include "game/Crowd/HumanCreator.h"

#include <algorithm>
#include <cmath>

namespace CrowdTesting {
namespace {

using Engine::Vector3;
using Tavrel::Crowd;
using Tavrel::Human;

/// Moves its object forward at a steady speed until its crowd's members fight (the steering's
/// part in a fight, reduced to what the fight needs).
class RunForward final : public Engine::Component {
public:
    float speed = 12.0f;

    void Update() override {
        const Crowd* crowd = GetComponent<Crowd>();
        if (crowd->CountHuman() > 0 && crowd->Humans()[0]->stateFight) {
            return;
        }
        GetTransform().Translate(Vector3(0.0f, 0.0f, speed * Engine::Time::DeltaTime()),
                                 Engine::Space::World);
    }
};

class CrowdFightTest : public CrowdFixture {
protected:
    CrowdFightTest() {
        Engine::RegisterRenderTypes();
        art = std::make_unique<Engine::ArtLibrary>(*assets);
        Engine::GameObject& road = Engine::GameObject::Create("Road");
        road.SetLayer(*Engine::Layers::NameToLayer("ROAD"));
        road.GetTransform().SetPosition(Vector3(0.0f, -0.5f, 30.0f));
        road.AddComponent<Engine::BoxCollider>(Vector3(7.0f, 1.0f, 80.0f));
        events->Listen(Tavrel::GameEventType::FIRST_CONTACT_WITH_ENEMY);
        events->Listen(Tavrel::GameEventType::I_READY_SELFDESTROY);
    }
    ~CrowdFightTest() override {
        library.reset();
        art.reset();
    }

    Crowd& Shipped(std::string_view id, const Vector3& position) {
        Engine::GameObject* prototype = library->Load(*Engine::AssetId::Parse(id));
        EXPECT_NE(prototype, nullptr) << id;
        Engine::GameObject& object = Spawn(*prototype, position);
        object.AddComponent<CountingAllDestroy>();
        return *object.GetComponent<Crowd>();
    }

    std::unique_ptr<Engine::ArtLibrary> art;
};

TEST_F(CrowdFightTest, TwoCrowdsTradeOneForOneAndTheBeatenCrowdReportsItsEndOnce) {
    Crowd& player = Shipped("template:crowd/crowd_player", Vector3(0.0f));
    Crowd& enemy = Shipped("template:crowd/crowd_enemy_hexagon", Vector3(0.0f, 0.0f, 30.0f));
    RunFrames(1);
    player.AddHumanBatch(12);
    enemy.AddHumanFormation(7);
    ASSERT_EQ(enemy.CountHuman(), 7);
    RunFrames(10); // the batch completes: members run after the anchor
    ASSERT_EQ(player.CountHuman(), 12);
    player.GetGameObject().AddComponent<RunForward>();

    // Running at the game's top speed, the crowd gathers into a tight blob around its anchor and
    // its members stand on the road (kill bursts need y < 0.02).
    RunFrames(60);
    ASSERT_EQ(events->Count(Tavrel::GameEventType::FIRST_CONTACT_WITH_ENEMY), 0);
    const Vector3 anchor = player.GetTransform().GetPosition();
    for (const Engine::Ref<Human>& member : player.Humans()) {
        const Vector3 position = member->GetTransform().GetPosition();
        EXPECT_LT(std::hypot(position.x - anchor.x, position.z - anchor.z), 1.5f);
        EXPECT_LT(std::abs(position.y), 0.02f);
    }

    for (int frame = 0; frame < 600 && enemy.CountHuman() > 0; ++frame) {
        RunFrames(1);
    }
    RunFrames(5);
    EXPECT_EQ(enemy.CountHuman(), 0);
    EXPECT_EQ(player.CountHuman(), 12 - 7) << "one player member for every enemy member";
    EXPECT_EQ(events->Count(Tavrel::GameEventType::I_READY_SELFDESTROY), 14) << "no member died twice";
    EXPECT_EQ(events->Count(Tavrel::GameEventType::FIRST_CONTACT_WITH_ENEMY), 1);
    EXPECT_EQ(Started(enemy), 1);
    EXPECT_EQ(Started(player), 0);
}

} // namespace
} // namespace CrowdTesting
