// Enemy crowds on the shipped enemy tiles, sized as a chunk sizes them: a line keeps its
// formation's places where they fit and keeps every member on the road, and the count label
// says nothing before the crowd is filled and stands over its members.
#include "TrackFixture.h"

#include "engine/physics/BoxCollider.h"
#include "engine/text/TextMesh.h"
#include "game/Crowd/Crowd.h"
#include "game/Crowd/Human.h"
#include "game/Flow/Chunk.h"
#include "game/Foundation/GameEventType.h"

#include <cmath>
#include <set>
#include <utility>

namespace {

using Tavrel::Crowd;

class EnemyTileTest : public TestSupport::TrackFixture {
protected:
    /// A shipped enemy tile in a chunk at `z`, its crowd set up and still empty.
    Crowd& Tile(std::string_view id, float z) {
        Engine::GameObject& chunk = Engine::GameObject::Create("Chunk");
        chunk.AddComponent<Tavrel::Chunk>();
        tile = &Spawn(Shipped(id), Engine::Vector3(0, 0, z), &chunk.GetTransform());
        RunFrames(1);
        return *tile->GetComponentInChildren<Crowd>();
    }
    /// Half the width of the visible road under the tile.
    float RoadHalfWidth() const {
        return 0.5f *
               tile->GetTransform().Find("Road/Ground")->GetComponent<Engine::BoxCollider>()->GetSize().x;
    }
    const Engine::TextMesh& Count(const Crowd& crowd) const {
        return *crowd.GetTransform().Find("Count")->GetComponent<Engine::TextMesh>();
    }

    Engine::GameObject* tile = nullptr;
};

TEST_F(EnemyTileTest, LineMembersStandOnTheRoadAndKeepTheFormationWhereItFits) {
    constexpr float MEMBER_RADIUS = 0.22f; // the enemy member's sphere
    float z = 0.0f;
    for (const int count : {2, 12, 13, 14, 40, 61}) {
        SCOPED_TRACE(count);
        z += 20.0f;
        Crowd& crowd = Tile("template:track/enemy_1", z);
        crowd.AddHumanFormation(count);
        ASSERT_EQ(crowd.CountHuman(), count);
        const float edge = RoadHalfWidth();
        std::set<std::pair<int, int>> places;
        for (int i = 0; i < count; ++i) {
            const Engine::Vector3 p = crowd.Humans()[static_cast<size_t>(i)]->GetTransform().GetPosition();
            EXPECT_LE(std::abs(p.x) + MEMBER_RADIUS, edge) << "member " << i << " at x " << p.x;
            EXPECT_GE(p.z, z + 6.0f) << "rows stand behind the front row, away from the player";
            EXPECT_TRUE(places
                            .insert({static_cast<int>(std::lround(p.x * 100)),
                                     static_cast<int>(std::lround(p.z * 100))})
                            .second)
                << "two members on one place";
            if (i < 12) { // the front row: pairs at ±0.5 k, the left one first, as the line always stood
                const float k = 0.5f * static_cast<float>(i / 2 + 1);
                EXPECT_FLOAT_EQ(p.x, i % 2 == 0 ? -k : k) << i;
                EXPECT_FLOAT_EQ(p.z, z + 6.0f) << i;
            }
        }
        Engine::Object::DestroyImmediate(&tile->GetTransform().GetParent()->GetGameObject());
    }
}

TEST_F(EnemyTileTest, TheCountSaysNothingUntilFilledAndStandsOverItsMembers) {
    Crowd& crowd = Tile("template:track/enemy_1", 10.0f);
    EXPECT_EQ(Count(crowd).GetText(), "") << "not a red 0 before the chunk fills the crowd";
    crowd.AddHumanFormation(1);
    Tavrel::EventManager::EmitEvent(Tavrel::GameEventType::TAP_TO_PLAY); // the tile shows its labels in play
    RunFrames(1);
    EXPECT_EQ(Count(crowd).GetText(), "1");
    const Engine::Vector3 lone = crowd.Humans().front()->GetTransform().GetPosition();
    const Engine::Vector3 label = Count(crowd).GetTransform().GetPosition();
    EXPECT_FLOAT_EQ(label.x, lone.x) << "over the lone member, not beside it";
    EXPECT_FLOAT_EQ(label.z, lone.z);
    EXPECT_FLOAT_EQ(label.y, crowd.GetTransform().GetPosition().y + 2.2f) << "at the template's height";
}

} // namespace
