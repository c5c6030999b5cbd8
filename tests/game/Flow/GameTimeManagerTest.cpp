#include "game/Flow/GameTimeManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Loop.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

#include <gtest/gtest.h>

#include <cmath>

namespace Tavrel {
namespace {

constexpr double FRAME = 1.0 / 60.0;

// Feeds a key state as the platform layer would, seen from the next frame on.
void SetKey(Engine::KeyCode key, bool down) {
    Engine::Input::FeedKey(key, down);
}

class GameTimeManagerTest : public ::testing::Test {
protected:
    GameTimeManagerTest() {
        Engine::Input::Reset(); // keys fed by earlier tests
        manager = &Engine::GameObject::Create("GameTimeManager").AddComponent<GameTimeManager>();
        // Requests come from inside a frame in the game: run one first, so the frame's real
        // duration that the ramp's first step adds is a real frame, not zero.
        loop.Tick(FRAME);
    }

    /// Ticks until the time scale equals `target` (at most `limit` frames); the frames it took.
    int TicksUntilScale(float target, int limit = 600) {
        for (int frames = 1; frames <= limit; ++frames) {
            loop.Tick(FRAME);
            if (Engine::Time::TimeScale() == target) {
                return frames;
            }
        }
        return -1;
    }

    Engine::World world;
    Engine::Loop loop{world};
    Engine::Ref<GameTimeManager> manager;
    int calls = 0;
};

TEST_F(GameTimeManagerTest, ARampRunsOnRealTimeAndCallsBackOnceOnTheStepAfterItsTarget) {
    const struct {
        float from;
        float to;
        float toStop;
        float fromStop;
        int frames; // the ramp's length in frames of 1/60 s
    } cases[] = {
        {1.0f, 0.0f, 0.5f, 2.0f, 30},  // lowering takes _timeSmoothToStop
        {0.0f, 1.0f, 2.0f, 0.25f, 15}, // raising takes _timeSmoothFromStop
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.from);
        calls = 0;
        manager->SetTimeSmoothToStop(c.toStop);
        manager->SetTimeSmoothFromStop(c.fromStop);
        manager->ShootShangeTime(c.from, c.to, [this] { ++calls; });
        EXPECT_EQ(c.from, Engine::Time::TimeScale());
        ASSERT_TRUE(manager->IsRamping());

        // Halfway in real time, halfway in scale: the ramp does not slow down with the scale.
        for (int frame = 1; frame < c.frames / 2; ++frame) {
            loop.Tick(FRAME);
        }
        EXPECT_NEAR((c.from + c.to) / 2.0f, Engine::Time::TimeScale(), 1.5f / static_cast<float>(c.frames));

        // 1/60 summed in floats lands on (or just past) these lengths, so the count is exact.
        EXPECT_EQ(c.frames, c.frames / 2 - 1 + TicksUntilScale(c.to));
        EXPECT_EQ(0, calls);
        EXPECT_TRUE(manager->IsRamping());

        loop.Tick(FRAME);
        EXPECT_EQ(1, calls);
        EXPECT_FALSE(manager->IsRamping());
        for (int frame = 0; frame < 10; ++frame) {
            loop.Tick(FRAME);
        }
        EXPECT_EQ(1, calls);
        EXPECT_EQ(c.to, Engine::Time::TimeScale()); // stays where the ramp left it
    }
}

TEST_F(GameTimeManagerTest, ARequestDuringARampIsDroppedWithItsCallback) {
    int dropped = 0;
    manager->ShootShangeTime(1.0f, 0.0f, [this] {
        ++calls;
        // The ramp is over by now: a new one from the callback is taken.
        manager->ShootShangeTime(0.0f, 1.0f, [this] { calls += 10; });
    });
    for (int frame = 0; frame < 5; ++frame) {
        loop.Tick(FRAME);
    }
    manager->ShootShangeTime(0.0f, 1.0f, [&dropped] { ++dropped; });
    const float before = Engine::Time::TimeScale();
    loop.Tick(FRAME);
    EXPECT_LT(Engine::Time::TimeScale(), before); // still going down

    ASSERT_GT(TicksUntilScale(0.0f), 0);
    loop.Tick(FRAME);
    EXPECT_EQ(1, calls);
    ASSERT_GT(TicksUntilScale(1.0f), 0);
    loop.Tick(FRAME);
    EXPECT_EQ(11, calls);
    EXPECT_EQ(0, dropped);
}

TEST_F(GameTimeManagerTest, AZeroDurationJumpsToTheTargetAndEndsOnTheNextStep) {
    manager->SetTimeSmoothToStop(0.0f);
    manager->ShootShangeTime(1.0f, 0.0f, [this] { ++calls; });
    EXPECT_EQ(1.0f, Engine::Time::TimeScale()); // the first step, inside the call, sets `from`
    loop.Tick(FRAME);
    EXPECT_EQ(0.0f, Engine::Time::TimeScale());
    EXPECT_EQ(0, calls);
    loop.Tick(FRAME);
    EXPECT_EQ(1, calls);
    EXPECT_FALSE(manager->IsRamping());
}

TEST_F(GameTimeManagerTest, SRampsTheTimeDownAndWRampsItBackUp) {
    SetKey(Engine::KeyCode::S, true);
    loop.Tick(FRAME);
    SetKey(Engine::KeyCode::S, false);
    EXPECT_TRUE(manager->IsRamping());
    EXPECT_GT(TicksUntilScale(0.0f), 0);
    loop.Tick(FRAME);
    EXPECT_FALSE(manager->IsRamping());

    SetKey(Engine::KeyCode::W, true);
    loop.Tick(FRAME);
    SetKey(Engine::KeyCode::W, false);
    EXPECT_TRUE(manager->IsRamping());
    EXPECT_GT(TicksUntilScale(1.0f), 0);
}

TEST_F(GameTimeManagerTest, ASecondManagerDestroysItsOwnObject) {
    EXPECT_EQ(manager.Get(), GameTimeManager::Instance());
    EXPECT_EQ(&world.GetDontDestroyOnLoadScene(), &manager->GetGameObject().GetScene());

    Engine::GameObject& again = Engine::GameObject::Create("GameTimeManager");
    const Engine::Ref<Engine::GameObject> againRef(again);
    again.AddComponent<GameTimeManager>();
    EXPECT_FALSE(againRef);
    EXPECT_EQ(manager.Get(), GameTimeManager::Instance());
}

TEST(GameTimeManagerWithoutInstanceTest, InstanceIsNoneWhenNoneWasCreated) {
    Engine::World world;
    EXPECT_EQ(nullptr, GameTimeManager::Instance());
}

} // namespace
} // namespace Tavrel
