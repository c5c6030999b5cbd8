// The shipped ordinary level under the shipped tuning, played through real physics from the tap
// to its stair: the crowd is moved onto the better side of each coming gate (as a finger would
// steer it), every gate adds exactly its amount, every fight ends, and the stair ends the level as
// a win.
#include "TrackFixture.h"

#include "game/Crowd/Crowd.h"
#include "game/Finale/EndPyramid.h"
#include "game/Flow/Chunk.h"
#include "game/Flow/CrowdPlayerSeam.h"
#include "game/Flow/GameManager.h"
#include "game/Flow/LevelGenerator.h"
#include "game/Foundation/GameEventType.h"
#include "game/Foundation/Saves.h"
#include "game/Track/Gate.h"
#include "game/Track/GateSide.h"

#include <vector>

namespace {

using Tavrel::Crowd;
using Tavrel::GateSide;
using Event = Tavrel::GameEventType;
using Saves = Modules::Saves::Saves;

/// Each gate action: the count when the side acted, its amount, and the count once the batch
/// completed ("PLAYER_END_ADD" with the count).
class GateLog final : public Engine::Component {
public:
    struct Entry {
        int before = 0;
        int amount = 0;
        // Stays -1 until the batch completes, which is how OnEnd finds an open entry.
        int after = -1;
    };
    std::vector<Entry> entries;

    void OnEnable() override {
        Tavrel::EventManager::StartListening(Event::GATE_ACTION,
                                             Tavrel::EventListener::Of<&GateLog::OnGate>(this));
        Tavrel::EventManager::StartListening(Event::PLAYER_END_ADD,
                                             Tavrel::EventListener::Of<&GateLog::OnEnd>(this));
    }
    void OnGate(const Tavrel::EventArg& data) {
        const GateSide* side = data.AsComponent<GateSide>();
        const Crowd* player = Tavrel::CrowdPlayerSeam::CrowdPlayer();
        const int before = player->CountHuman();
        // The size is read here as the count before the growth. A multiplying side is logged as
        // what it adds: 12 members at x3 give 12 * 3 - 12 = 24.
        entries.push_back(
            {before, side->IsAdd() ? side->CountAdd() : before * side->CoeffMultiplay() - before});
    }
    void OnEnd(const Tavrel::EventArg& data) {
        // Only the newest entry is filled, and only while it is open, so a batch that completes
        // before the first gate action is ignored. An entry overtaken by another gate action keeps
        // -1 and fails the sum check at the end of the test.
        if (!entries.empty() && entries.back().after < 0) {
            entries.back().after = data.AsInt().value_or(-1);
        }
    }
};

class LevelPlayTest : public TestSupport::TrackFixture {
protected:
    /// Moves the crowd's anchor onto the side of the next open gate that gives more members.
    static void SteerToBetterSide(const Tavrel::LevelGenerator& generator, Crowd& crowd) {
        const Engine::Vector3 anchor = crowd.GetTransform().GetPosition();
        for (const Engine::Ref<Tavrel::Chunk>& chunk : generator.Chunks()) {
            for (const Engine::Ref<Tavrel::Gate>& gate : chunk->Gates()) {
                // Skips a gate whose first side is blocked, or one more than 6 units behind the
                // anchor: with the anchor at z 20, a gate at 13 is skipped (18 < 19) and one at 14
                // still counts.
                if (gate->GatesSide().front()->block ||
                    gate->GetTransform().GetPosition().z + 5.0f < anchor.z - 1.0f) {
                    continue;
                }
                // Starting below zero lets a side that leaves 0 members be picked; on a tie the
                // earlier side stays. With 10 members, +15 gives 25 and beats x2, which gives 20.
                int best = -1;
                float x = 0.0f;
                for (const Engine::Ref<GateSide>& side : gate->GatesSide()) {
                    const int count = crowd.CountHuman();
                    const int result =
                        side->IsAdd() ? count + side->CountAdd() : count * side->CoeffMultiplay();
                    if (result > best) {
                        best = result;
                        x = side->GetTransform().GetPosition().x;
                    }
                }
                // Covers a fifth of the remaining sideways distance per call, so the crowd glides
                // instead of jumping: from x 0 towards 2 it reaches 0.4, then 0.72. Returning here
                // leaves later gates alone until this one is skipped.
                crowd.GetTransform().SetPosition(
                    Engine::Vector3(anchor.x + (x - anchor.x) * 0.2f, anchor.y, anchor.z));
                return;
            }
        }
    }
};

TEST_F(LevelPlayTest, ACrowdTakingTheBetterSidesRunsTheLevelToASingleWin) {
    Engine::Diagnostics problems;
    const auto* shipped =
        assets->LoadData<Tavrel::TuningRecord>(*Engine::AssetId::Parse("data:config/tuning"), problems);
    ASSERT_NE(shipped, nullptr) << problems.ToString();
    Tavrel::GameConfig::Instance()->SetTuning(shipped);
    Saves::MoveSpeedZ().SetValue(Tavrel::GameConfig::SpeedZ().Evaluate(0.0f));
    events->Listen(Event::WIN);
    events->Listen(Event::ALL_HUMAN_IN_CROWD_ENEMY_DESTROY);
    events->Listen(Event::ALL_HUMAN_IN_CROWD_PALYER_DESTROY);
    Tavrel::GameManager::SetAllPlayerDestroyToWin(false);
    const GateLog& log = Engine::GameObject::Create("GateLog").AddComponent<GateLog>();

    Engine::GameObject& level = Spawn(Shipped("template:level/level_0"), Engine::VECTOR3_ZERO);
    RunFrames(1);
    const Tavrel::LevelGenerator& generator = *level.GetComponent<Tavrel::LevelGenerator>();
    int enemyCrowds = 0;
    for (const Engine::Ref<Tavrel::Chunk>& chunk : generator.Chunks()) {
        enemyCrowds += chunk->CountCrowd();
    }
    Tavrel::EventManager::EmitEvent(Event::TAP_TO_PLAY);
    // The level ends on its stair: the crowd used up there is the win (the game manager, not in this
    // fixture, would emit it), or the Finish at its top emits it.
    const auto ended = [this] {
        return events->Count(Event::WIN) > 0 || events->Count(Event::ALL_HUMAN_IN_CROWD_PALYER_DESTROY) > 0;
    };
    for (int frame = 0; frame < 50 * 60 && !ended(); ++frame) {
        Crowd* player = Tavrel::CrowdPlayerSeam::CrowdPlayer();
        ASSERT_NE(player, nullptr) << "the crowd was beaten at frame " << frame;
        SteerToBetterSide(generator, *player);
        RunFrames(1);
    }
    RunFrames(100);

    const bool stairWin = events->Count(Event::ALL_HUMAN_IN_CROWD_PALYER_DESTROY) == 1 &&
                          Tavrel::GameManager::AllPlayerDestroyToWin();
    EXPECT_TRUE(events->Count(Event::WIN) == 1 || stairWin);
    const Tavrel::EndPyramid* stair = level.GetComponentInChildren<Tavrel::EndPyramid>();
    ASSERT_NE(stair, nullptr);
    EXPECT_GE(stair->IndexLastStep(), 0);
    EXPECT_EQ(events->Count(Event::ALL_HUMAN_IN_CROWD_ENEMY_DESTROY), enemyCrowds);
    ASSERT_GE(log.entries.size(), generator.Chunks().size());
    for (const GateLog::Entry& entry : log.entries) {
        EXPECT_EQ(entry.after, entry.before + entry.amount) << entry.before << " + " << entry.amount;
    }
}

} // namespace
