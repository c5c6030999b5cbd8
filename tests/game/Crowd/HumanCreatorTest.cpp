/*
 * Checks how a HumanCreator fills its crowd: in timed batches, up to a member cap, and in hexagon
 * or line formations. The constructor spawns an empty crowd with its creator, records count
 * changes and listens for PLAYER_END_ADD, then runs one frame. A batch places its first step
 * within the call and the rest as frames run, so batch tests check once right after the request
 * and again after RunFrames, while formation tests read positions straight away.
 */
#include "CrowdFixture.h"

#include "engine/core/VectorMath.h"
#include "game/Crowd/HumanCreator.h"

#include <cmath>
#include <vector>

namespace CrowdTesting {
namespace {

using Engine::Vector3;
using Tavrel::Crowd;
using Tavrel::HumanCreator;

class HumanCreatorTest : public CrowdFixture {
protected:
    HumanCreatorTest() {
        Template("template:test/member", R"({"layer": "PLAYER", "components": [
            {"type": "Rigidbody", "useGravity": false}, {"type": "HumanPlayer", "_rb": ""}]})");
        // The crowd template refers to the member template by name, so that one is registered
        // first. The configured batch size of 5 is what the small batches below are split by.
        Engine::GameObject& crowdTemplate = Template("template:test/crowd", R"({"components": [
            {"type": "HumanCreator", "_prefHuman": "template:test/member", "_countBatchInstantiate": 5,
             "_setTargetMoveOnStart": true},
            {"type": "Crowd", "_creator": ""}]})");
        crowd = Spawn(crowdTemplate, Vector3(0.0f)).GetComponent<Crowd>();
        creator = crowd->Creator();
        crowd->OnChangeCountHumans().Add(
            Engine::Listener<int>::Tagged(nullptr, &counts, [this](int n) { counts.push_back(n); }));
        events->Listen(Tavrel::GameEventType::PLAYER_END_ADD);
        RunFrames(1);
        counts.clear();
    }

    /// The batch completion, counted.
    std::function<void()> Completion(int& calls) {
        // Captures the counter by reference, so the int must outlive the batch that may call this.
        return [&calls] { ++calls; };
    }

    Crowd* crowd = nullptr;
    HumanCreator* creator = nullptr;
    std::vector<int> counts;
};

TEST_F(HumanCreatorTest, ABatchRequestWhileOneRunsIsDroppedWithItsCompletion) {
    int first = 0;
    int second = 0;
    // Twelve members in steps of 5 go in as 5, 5 and 2.
    creator->AddHumanBatch(12, Completion(first));
    EXPECT_EQ(crowd->CountHuman(), 5) << "the first step runs at once";
    creator->AddHumanBatch(3, Completion(second));
    // The dropped request for 3 does not overwrite the recorded size.
    EXPECT_EQ(creator->LastAdd(), 12);
    RunFrames(10);
    EXPECT_EQ(crowd->CountHuman(), 12);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
    EXPECT_EQ(counts, std::vector<int>{12}) << "the count is reported once, at the end";
    EXPECT_FALSE(creator->IsBatchRunning());
}

TEST_F(HumanCreatorTest, ABatchOfZeroCompletesAtOnceAndTheNextRequestIsTaken) {
    crowd->AddHumanBatch(0);
    EXPECT_EQ(crowd->CountHuman(), 0);
    // A batch of zero still reports the count and sends its end event, both before any frame has
    // run.
    EXPECT_EQ(counts, std::vector<int>{0});
    EXPECT_EQ(events->Count(Tavrel::GameEventType::PLAYER_END_ADD), 1);
    EXPECT_FALSE(creator->IsBatchRunning());
    // Had the empty batch left the creator marked as running, this request would be dropped like
    // the one in the test above.
    crowd->AddHumanBatch(2);
    RunFrames(3);
    EXPECT_EQ(crowd->CountHuman(), 2);
    EXPECT_EQ(events->Count(Tavrel::GameEventType::PLAYER_END_ADD), 2);
    EXPECT_EQ(crowd->Humans()[1]->Target(), &crowd->GetTransform()) << "members run to the anchor";
}

// A large batch (a starting crowd of upgrade level 1,500) finishes within MAX_BATCH_STEPS steps, so
// it stands complete before the first gate, and no crowd grows past MAX_MEMBERS however it grows.
TEST_F(HumanCreatorTest, ALargeBatchEndsWithinItsStepLimitAndNoCrowdPassesTheCap) {
    // Only 1,000 of the 1,499 fit, and 1,000 over 20 steps makes 50 a step in place of the
    // configured 5.
    crowd->AddHumanBatch(1499);
    EXPECT_EQ(crowd->CountHuman(), 50) << "1,000 fit: 50 a step over 20 steps";
    // One step per DELAY_SPAWN_BATCH (0.02 s; a frame is 1/60 s), and the completion one wait later.
    RunFrames(static_cast<int>(std::ceil((HumanCreator::MAX_BATCH_STEPS + 1) * 0.02f * 60.0f)) + 2);
    // The wait above is 21 × 0.02 × 60 = 25.2, rounded up to 26, plus 2 spare: 28 frames.
    EXPECT_FALSE(creator->IsBatchRunning());
    EXPECT_EQ(crowd->CountHuman(), HumanCreator::MAX_MEMBERS);
    EXPECT_EQ(events->Count(Tavrel::GameEventType::PLAYER_END_ADD), 1) << "still one growth";
    EXPECT_EQ(counts, std::vector<int>{HumanCreator::MAX_MEMBERS});

    EXPECT_EQ(creator->Room(5), 0);
    // With the crowd full, each way of adding is tried in turn: batch, hexagon, line and start.
    crowd->AddHumanBatch(5);
    creator->AddHumansFormation(7, Tavrel::TypeFormationOnCreate::HEXAGON);
    creator->AddHumansFormation(7, Tavrel::TypeFormationOnCreate::LINE);
    creator->AddHumansOnStart(3);
    RunFrames(5);
    EXPECT_EQ(crowd->CountHuman(), HumanCreator::MAX_MEMBERS);
    EXPECT_EQ(creator->Room(-3), 0);
}

TEST_F(HumanCreatorTest, TheHexagonFillsRingsOfAHalfUnitLatticeFromTheCornerAt240Degrees) {
    // Row spacing of a triangular lattice with side 0.5, about 0.433. The walk round a ring starts
    // at its 240-degree corner, (-0.25, -h) for ring 1, but the first member goes one side further
    // on, at (0.25, -h), and the corner itself is filled last.
    const float h = 0.5f * std::sin(60.0f * 0.017453292f);
    const Vector3 expected[] = {
        {0.0f, 0.0f, 0.0f},                                                                 // centre
        {0.25f, 0.0f, -h},    {0.5f, 0.0f, 0.0f},   {0.25f, 0.0f, h},                       // ring 1
        {-0.25f, 0.0f, h},    {-0.5f, 0.0f, 0.0f},  {-0.25f, 0.0f, -h},                     //
        {0.0f, 0.0f, -2 * h}, {0.5f, 0.0f, -2 * h}, {0.75f, 0.0f, -h},  {1.0f, 0.0f, 0.0f}, // ring 2 begins
    };
    // Moved off the origin so that local and world positions differ; the expected table is local
    // to the anchor.
    crowd->GetTransform().SetPosition(Vector3(1.0f, 0.0f, 3.0f));
    creator->AddHumansShapeHexagon(11);
    ASSERT_EQ(crowd->CountHuman(), 11);
    for (size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE(i);
        const Vector3 local = crowd->Humans()[i]->GetTransform().GetLocalPosition();
        EXPECT_LT(Engine::VectorMath::Distance(local, expected[i]), 1e-5f);
    }
    EXPECT_EQ(counts, std::vector<int>{11});
}

TEST_F(HumanCreatorTest, TheLineIsMirroredAboutWorldXZeroNotAboutTheSpawner) {
    struct Case {
        float spawnerX;
        int count;
        std::vector<float> xs;
    };
    // Members go in left and right pairs, left first, starting 0.5 beyond the spawner's x and
    // widening by 0.5 a pair. A spawner at 1 gives -1.5 and 1.5, where mirroring about the spawner
    // would give 0.5 and 1.5.
    const Case cases[] = {{0.0f, 3, {-0.5f, 0.5f, -1.0f}}, {1.0f, 2, {-1.5f, 1.5f}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.spawnerX);
        crowd->GetTransform().SetPosition(Vector3(c.spawnerX, 0.0f, 4.0f));
        // Members of the previous case stay in the crowd, so the new ones are read from this index
        // on: 0, then 3.
        const size_t start = crowd->Humans().size();
        creator->AddHumansShapeLine(c.count);
        ASSERT_EQ(crowd->Humans().size(), start + c.xs.size());
        for (size_t i = 0; i < c.xs.size(); ++i) {
            const Vector3 position = crowd->Humans()[start + i]->GetTransform().GetPosition();
            EXPECT_FLOAT_EQ(position.x, c.xs[i]);
            EXPECT_FLOAT_EQ(position.z, 4.0f);
        }
    }
}

} // namespace
} // namespace CrowdTesting
