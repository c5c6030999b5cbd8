/*
 * Drives real crowds and members frame by frame to check how a crowd loses, ranks, centres, fills
 * and squeezes its members. Most tests start from Recorded, which puts a row of members under a
 * Level object, hooks listeners that write to counts and deaths, runs one frame and then empties
 * counts. The test then acts on the crowd directly and compares its count, its transforms and what
 * the listeners or the event recorder saw. Tests that need a chunk or a body without gravity
 * register their own templates instead.
 */
#include "CrowdFixture.h"

#include "engine/core/VectorMath.h"
#include "engine/physics/Rigidbody.h"
#include "game/Flow/Chunk.h"

#include <functional>
#include <vector>

namespace CrowdTesting {
namespace {

using Engine::Vector3;
using Tavrel::Crowd;
using Tavrel::Human;

class CrowdTest : public CrowdFixture {
protected:
    CrowdTest() : member(MemberTemplate("template:test/member", "ENEMY", "HumanEnemy")) {}

    /// A crowd of `count` members in a row, under a "Level" object, set up by one frame, with its
    /// count callback and DeadCallBack recorded.
    Crowd& Recorded(int count) {
        // Kept in a field because removed members are expected to end up under this object, and
        // because destroying it takes the crowd down together with them.
        level = &Engine::GameObject::Create("Level");
        std::vector<Vector3> places;
        for (int i = 0; i < count; ++i) {
            // Offsets from the crowd's anchor: a count of 3 gives x = 0, 0.5 and 1.
            places.emplace_back(0.5f * static_cast<float>(i), 0.0f, 0.0f);
        }
        Crowd& crowd = CrowdOf("Crowd", Vector3(0.0f, 0.0f, 5.0f), member, places);
        crowd.GetTransform().SetParent(&level->GetTransform(), true);
        crowd.OnChangeCountHumans().Add(
            Engine::Listener<int>::Tagged(nullptr, &counts, [this](int n) { counts.push_back(n); }));
        crowd.DeadCallBack.Add(
            Engine::Listener<Crowd&>::Tagged(nullptr, &deaths, [this](Crowd&) { ++deaths; }));
        RunFrames(1);
        // Drops whatever was reported during setup, so a test sees only the changes it causes.
        // deaths is left alone here.
        counts.clear();
        return crowd;
    }

    Engine::GameObject& member;
    Engine::GameObject* level = nullptr;
    std::vector<int> counts;
    int deaths = 0;
};

// One way for a member to leave. The callable takes both the crowd and the member because some
// routes start at the member (KillFight, DieFallen) and others at the crowd.
struct RemovalPath {
    const char* name;
    std::function<void(Crowd&, Human&)> remove;
};

TEST_F(CrowdTest, EachRemovalPathReparentsReportsTheCountAndReportsExtinctionOnce) {
    const RemovalPath paths[] = {
        {"death", [](Crowd&, Human& hum) { hum.KillFight(); }},
        {"leaving alive", [](Crowd& crowd, Human& hum) { crowd.UnparentFromCrow(hum); }},
        {"thrown", [](Crowd& crowd, Human& hum) { crowd.DropAway(hum, Vector3(0.0f, 100.0f, 0.0f)); }},
        {"fallen", [](Crowd&, Human& hum) { hum.DieFallen(); }},
    };
    for (const RemovalPath& path : paths) {
        SCOPED_TRACE(path.name);
        // The field outlives each pass and Recorded clears only counts; without this the second
        // path would end with 2 deaths instead of 1.
        deaths = 0;
        Crowd& crowd = Recorded(2);
        // Both members are held before any removal: the list shrinks, so index 0 would name the
        // second member once the first has left.
        const Engine::Ref<Human> first = crowd.Humans()[0];
        const Engine::Ref<Human> second = crowd.Humans()[1];
        const Vector3 where = first->GetTransform().GetPosition();

        path.remove(crowd, *first);
        EXPECT_EQ(crowd.CountHuman(), 1);
        EXPECT_EQ(first->GetTransform().GetParent(), &level->GetTransform()) << "moved to the crowd's parent";
        EXPECT_LT(Engine::VectorMath::Distance(first->GetTransform().GetPosition(), where), 1e-5f);
        EXPECT_EQ(Started(crowd), 0);

        path.remove(crowd, *second);
        path.remove(crowd, *second); // a second removal of the same member must not report again
        EXPECT_EQ(crowd.CountHuman(), 0);
        EXPECT_EQ(Started(crowd), 1);
        EXPECT_EQ(deaths, 1);
        EXPECT_TRUE(crowd.DidAllDestroy());
        // Only a throw runs for a non-member too, and reports the unchanged count.
        const std::vector<int> expected =
            std::string(path.name) == "thrown" ? std::vector<int>{1, 0, 0} : std::vector<int>{1, 0};
        // Two members give 1, then 0. The repeated call adds another 0 for the throw alone.
        EXPECT_EQ(counts, expected);
        Engine::Object::DestroyImmediate(level);
        RunFrames(1);
    }
}

TEST_F(CrowdTest, WithoutAnEndOfCrowdComponentTheExtinctionCheckStaysArmed) {
    Crowd& crowd = Recorded(1);
    // Destroyed immediately, since the removal follows with no frame in between.
    Engine::Object::DestroyImmediate(crowd.GetComponent<CountingAllDestroy>());
    crowd.UnparentFromCrow(*crowd.Humans()[0]);
    // The crowd is empty by now, yet it is not marked as finished and DeadCallBack stays silent.
    EXPECT_FALSE(crowd.DidAllDestroy());
    EXPECT_EQ(deaths, 0);
}

// Both crowds use the same member template and KillFight names no crowd, so the unchanged count of
// the other crowd shows that the death reached its owner alone.
TEST_F(CrowdTest, ADeathIsRemovedOnlyByTheOwningCrowd) {
    Crowd& owner = Recorded(2);
    Crowd& other = CrowdOf("Other", Vector3(3.0f, 0.0f, 0.0f), member, {Vector3(0.0f)});
    // The second crowd was made after the frame inside Recorded and needs one of its own to be set
    // up.
    RunFrames(1);
    owner.Humans()[1]->KillFight();
    EXPECT_EQ(owner.CountHuman(), 1);
    EXPECT_EQ(other.CountHuman(), 1);
}

TEST_F(CrowdTest, TheUpperHumanIsTheHighestMemberTheEarlierOnTiesAndNoneWhenEmpty) {
    Crowd& crowd = Recorded(4);
    // A reference to the live list: after a removal the same index names a different member, which
    // the checks below rely on.
    const auto& humans = crowd.Humans();
    const float heights[] = {1.0f, 3.0f, 3.0f, 2.0f};
    for (size_t i = 0; i < 4; ++i) {
        Engine::Rigidbody* body = humans[i]->Rb();
        if (body != nullptr) {
            body->SetIsKinematic(true);
        }
        Vector3 position = humans[i]->GetTransform().GetPosition();
        position.y = heights[i];
        humans[i]->GetTransform().SetPosition(position);
    }
    // Kept as a pointer because index 1 names the former third member as soon as this one leaves.
    Human* second = humans[1].Get();
    EXPECT_EQ(crowd.GetUpperHuman(), second); // the tie with the third goes to the earlier

    crowd.UnparentFromCrow(*second); // a member that left is no longer a candidate
    // The list is now the heights 1, 3, 2, so index 1 is the other half of the tie.
    EXPECT_EQ(crowd.GetUpperHuman(), humans[1].Get());
    EXPECT_FLOAT_EQ(crowd.GetUpperHuman()->GetTransform().GetPosition().y, 3.0f);

    // Takes the front member until the count is 0 rather than iterating, because each removal
    // changes the list.
    while (crowd.CountHuman() > 0) {
        crowd.UnparentFromCrow(*crowd.Humans().front());
    }
    EXPECT_EQ(crowd.GetUpperHuman(), nullptr);
}

TEST_F(CrowdTest, CenteringMovesTheAnchorOntoTheMembersWithoutMovingThem) {
    Crowd& crowd = Recorded(3);
    events->Listen(Tavrel::GameEventType::CENTERING_CROWD_RELATIVE_HUMANS_COMPLETE);
    std::vector<Vector3> before;
    for (const Engine::Ref<Human>& hum : crowd.Humans()) {
        before.push_back(hum->GetTransform().GetPosition());
    }
    crowd.CenteringPositionRelativeHumans();
    // Computed from positions read after setup. With members still at x = 0, 0.5 and 1 the mean is
    // (0.5, 0, 5), and the event's offset, old anchor minus new, is (-0.5, 0, 0).
    const Vector3 mean = (before[0] + before[1] + before[2]) / 3.0f;
    EXPECT_LT(Engine::VectorMath::Distance(crowd.GetTransform().GetPosition(), mean), 1e-5f);
    for (size_t i = 0; i < before.size(); ++i) {
        EXPECT_LT(Engine::VectorMath::Distance(crowd.Humans()[i]->GetTransform().GetPosition(), before[i]),
                  1e-5f);
    }
    const std::optional<Vector3> offset =
        events->last[std::string(Tavrel::GameEventType::CENTERING_CROWD_RELATIVE_HUMANS_COMPLETE)]
            .AsVector3();
    // Stops the test before the dereference below if the event carried no vector.
    ASSERT_TRUE(offset);
    EXPECT_LT(Engine::VectorMath::Distance(*offset, Vector3(0.0f, 0.0f, 5.0f) - mean), 1e-5f);
}

TEST_F(CrowdTest, SetUpFillsToTheStartCountOutsideAChunkAndLeavesSizingToTheChunkInside) {
    Engine::GameObject& crowdTemplate = Template("template:test/crowd", R"({"components": [
        {"type": "HumanCreator", "_prefHuman": "template:test/member"},
        {"type": "Crowd", "_creator": "", "_targetCountOnStart": 5, "_formationOnStart": "HEXAGON"}]})");
    Engine::GameObject& chunk = Engine::GameObject::Create("Chunk");
    chunk.AddComponent<Tavrel::Chunk>();
    Engine::GameObject& inside = Spawn(crowdTemplate, Vector3(0.0f), &chunk.GetTransform());
    Engine::GameObject& outside = Spawn(crowdTemplate, Vector3(0.0f, 0.0f, 10.0f));
    // Must come before the frame, as the crowds announce themselves while it runs.
    events->Listen(Tavrel::GameEventType::DID_INIT_CROWD);
    RunFrames(1);
    EXPECT_EQ(outside.GetComponent<Crowd>()->CountHuman(), 4) << "the start count minus one";
    EXPECT_EQ(inside.GetComponent<Crowd>()->CountHuman(), 0);
    // The crowd inside the chunk announces itself too, although it has no members.
    EXPECT_EQ(events->Count(Tavrel::GameEventType::DID_INIT_CROWD), 2);
}

TEST_F(CrowdTest, ASecondShrinkReplacesTheRunningOneInsteadOfAddingToIt) {
    // No gravity and no collider, so the squeezes alone give the body its velocity.
    Engine::GameObject& floating = Template("template:test/floating", R"({"layer": "ENEMY", "components": [
        {"type": "Rigidbody", "useGravity": false}, {"type": "HumanEnemy", "_rb": ""}]})");
    Crowd& crowd = CrowdOf("Crowd", Vector3(0.0f), floating, {Vector3(2.0f, 0.0f, 0.0f)});
    RunFrames(1);
    crowd.Shrink(3, 1.0f); // one squeeze now ...
    // One squeeze from the first call plus two from this one make 3, hence a speed of 0.06. If the
    // calls added up there would be 5, and 0.10.
    crowd.Shrink(2, 1.0f); // ... and this one's two replace the first one's remaining two
    RunFrames(5);
    // Each squeeze is a force of 1 on a mass of 1 for one step of 0.02 s, toward the anchor.
    EXPECT_NEAR(crowd.Humans()[0]->Rb()->GetVelocity().x, -3 * 0.02f, 1e-4f);
}

} // namespace
} // namespace CrowdTesting
