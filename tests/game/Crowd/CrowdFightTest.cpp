// Two small crowds built from the shipped templates meet on a road and trade members one for
// one through real physics contacts.
#include "CrowdFixture.h"

#include "engine/core/LogCapture.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ArtLibrary.h"
#include "engine/render/RenderTypes.h"
#include "game/Crowd/HumanCreator.h"
#include "game/Flow/CrowdPlayerSeam.h"
#include "game/Flow/TuningRecord.h"

#include <algorithm>
#include <cmath>
#include <vector>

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

// A big enemy formation reaches past its contact volume, so the first touch is member against
// member. Here the volume is switched off and the player's members were made first, so the player's
// handler of every such pair runs first and kills the enemy member at once: the enemy member's own
// handler of the same collision must still bring its crowd into the fight. Dead members swell and
// leave the world; the living ones show the crowd's states.
TEST_F(CrowdFightTest, AMemberAgainstMemberFirstContactBringsTheEnemyCrowdIntoTheFight) {
    Crowd& player = Shipped("template:crowd/crowd_player", Vector3(0.0f));
    RunFrames(1);
    player.AddHumanBatch(12);
    RunFrames(10);
    ASSERT_EQ(player.CountHuman(), 12);
    Crowd& enemy = Shipped("template:crowd/crowd_enemy_hexagon", Vector3(0.0f, 0.0f, 20.0f));
    RunFrames(1);
    enemy.AddHumanFormation(7);
    Engine::Transform* volume = enemy.GetTransform().Find("ContactVolume");
    ASSERT_NE(volume, nullptr);
    volume->GetGameObject().SetActive(false);
    std::vector<Engine::Ref<Human>> everyone(player.Humans().begin(), player.Humans().end());
    everyone.insert(everyone.end(), enemy.Humans().begin(), enemy.Humans().end());
    for (const Engine::Ref<Human>& member : enemy.Humans()) {
        EXPECT_EQ(member->CurrentStateAnimation(), "Idle");
    }
    player.GetGameObject().AddComponent<RunForward>();

    for (int frame = 0; frame < 300 && events->Count(Tavrel::GameEventType::FIRST_CONTACT_WITH_ENEMY) == 0;
         ++frame) {
        RunFrames(1);
    }
    ASSERT_EQ(events->Count(Tavrel::GameEventType::FIRST_CONTACT_WITH_ENEMY), 1);
    ASSERT_LT(enemy.CountHuman(), 7) << "the first touch traded a member";
    for (const Engine::Ref<Human>& member : enemy.Humans()) {
        EXPECT_TRUE(member->stateFight) << "the enemy crowd joined the fight";
        EXPECT_EQ(member->CurrentStateAnimation(), "Run");
    }

    for (int frame = 0; frame < 600 && enemy.CountHuman() > 0; ++frame) {
        RunFrames(1);
    }
    RunFrames(5);
    EXPECT_EQ(enemy.CountHuman(), 0);
    EXPECT_EQ(player.CountHuman(), 12 - 7);
    const auto alive = std::count_if(everyone.begin(), everyone.end(),
                                     [](const auto& member) { return static_cast<bool>(member); });
    EXPECT_EQ(alive, 12 - 7) << "the dead are gone from the road";
}

// A fight whose last enemy member no player member can reach (held high above the road here, as
// a fault might hold one) makes no trade: after the tuning's time without one, that member leaves
// through the death path, the enemy crowd ends once and the player runs on. A player member out
// of reach (held under the road) stays: the player's members never leave this way.
TEST_F(CrowdFightTest, AFightWithoutATradeForTheTuningsTimeEndsWithoutTakingAPlayerMember) {
    Crowd& player = Shipped("template:crowd/crowd_player", Vector3(0.0f));
    Tavrel::CrowdPlayerSeam::InitCrowdPlayer(player);
    Crowd& enemy = Shipped("template:crowd/crowd_enemy_hexagon", Vector3(0.0f, 0.0f, 30.0f));
    RunFrames(10); // the seam's batch of starting members completes
    player.AddHumanBatch(12);
    enemy.AddHumanFormation(7);
    RunFrames(10);
    ASSERT_EQ(player.CountHuman(), 12);
    const auto holdAt = [](const Engine::Ref<Human>& member, const Vector3& where) {
        member->Rb()->SetIsKinematic(true);
        member->GetTransform().SetPosition(where);
    };
    const Engine::Ref<Human> high = enemy.Humans().back();
    holdAt(high, Vector3(0.0f, 3.0f, 31.0f));
    const Engine::Ref<Human> low = player.Humans().back();
    holdAt(low, Vector3(0.0f, -1.5f, 0.0f));
    player.GetGameObject().AddComponent<RunForward>();
    Engine::LogCapture log;

    int frame = 0;
    for (; frame < 1000 && enemy.CountHuman() > 1; ++frame) {
        RunFrames(1);
    }
    ASSERT_EQ(enemy.CountHuman(), 1) << "the reachable members were traded";
    const int tradedAt = frame;
    for (; frame < 1000 && enemy.CountHuman() > 0; ++frame) {
        RunFrames(1);
    }
    const float seconds = static_cast<float>(frame - tradedAt) * STEP;
    EXPECT_EQ(enemy.CountHuman(), 0) << "the fight never ended";
    EXPECT_GE(seconds, Tavrel::TuningRecord().fightTimeoutWithoutTrade);
    EXPECT_LT(seconds, Tavrel::TuningRecord().fightTimeoutWithoutTrade + 0.5f);
    EXPECT_TRUE(!high || high->MarkForDestroy()) << "the unreachable member died as the dead do";
    RunFrames(5);
    EXPECT_EQ(Started(enemy), 1);
    EXPECT_EQ(player.CountHuman(), 12 - 6) << "one player member for each traded enemy member, none more";
    EXPECT_TRUE(low) << "the player's unreachable member stays";
    EXPECT_EQ(log.Count("made no trade"), 1) << log.Text();
    EXPECT_TRUE(log.Contains("'CrowdEnemyHexagon'") && log.Contains("'CrowdPlayer'")) << log.Text();
}

} // namespace
} // namespace CrowdTesting
