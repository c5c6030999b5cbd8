/*
 * Drives the engine loop with hand-picked frame times and checks how many fixed steps a frame
 * runs, what the clocks read inside and outside a step, and in which order updates, physics and
 * rendering happen. The tests call loop.Tick and then read the static Time or Input state, or
 * values that a component noted during the tick. Time left over from one frame carries into the
 * next, so the order of frames within a test matters.
 */
#include "WorldFixture.h"

#include "engine/core/Input.h"
#include "engine/core/LogCapture.h"

#include <cmath>

using Engine::Component;
using Engine::GameObject;
using Engine::Time;

namespace {

// Counts fixed steps and remembers the deltas each hook saw.
class Clock : public Component {
public:
    int fixedSteps = 0;
    float lastFixedDelta = 0.0f;
    float lastFrameDelta = 0.0f;
    float lastFixedTime = 0.0f;
    // Reads the clock during the step, because after Tick the same calls answer for the frame
    // instead.
    void FixedUpdate() override {
        ++fixedSteps;
        lastFixedDelta = Time::DeltaTime();
        lastFixedTime = Time::CurrentTime();
    }
    void Update() override { lastFrameDelta = Time::DeltaTime(); }
};

class LoopTest : public TestSupport::WorldFixture {};

struct StepCase {
    const char* name;
    std::vector<double> frames; // real frame times
    float timeScale;
    std::vector<int> stepsPerFrame;
};

// The case's name in gtest's messages (instead of the bytes of the struct).
void PrintTo(const StepCase& value, std::ostream* out) {
    *out << value.name;
}

class LoopStepTest : public LoopTest, public ::testing::WithParamInterface<StepCase> {};

// Frame time multiplied by the scale joins a remainder that is spent in 0.02 s steps. In the slow
// case 0.05 gives 2 steps and leaves 0.01, then 0.06 gives 3 and leaves nothing. The 2.0 s stall
// counts as 0.333, so 16 steps leave 0.013 and the next 0.02 brings one more.
TEST_P(LoopStepTest, FixedStepsPerFrameFollowTheAccumulator) {
    const StepCase& c = GetParam();
    Time::SetTimeScale(c.timeScale);
    std::vector<int> steps;
    for (double frame : c.frames) {
        loop.Tick(frame);
        steps.push_back(loop.LastFixedSteps());
    }
    EXPECT_EQ(steps, c.stepsPerFrame) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Frames, LoopStepTest,
    ::testing::Values(StepCase{"60 fps",
                               {1.0 / 60, 1.0 / 60, 1.0 / 60, 1.0 / 60, 1.0 / 60, 1.0 / 60},
                               1.0f,
                               {0, 1, 1, 1, 1, 1}},
                      StepCase{"50 fps matches the step", {0.02, 0.02, 0.02}, 1.0f, {1, 1, 1}},
                      StepCase{"slow frames", {0.05, 0.05, 0.05, 0.05}, 1.0f, {2, 3, 2, 3}},
                      StepCase{"uneven frames", {0.01, 0.03, 0.001, 0.019}, 1.0f, {0, 2, 0, 1}},
                      StepCase{"stall clamped to 0.333 s", {2.0, 0.02}, 1.0f, {16, 1}},
                      StepCase{"half speed", {0.02, 0.02, 0.02, 0.02}, 0.5f, {0, 1, 0, 1}},
                      StepCase{"paused", {0.02, 0.02, 0.02}, 0.0f, {0, 0, 0}}),
    [](const ::testing::TestParamInfo<StepCase>& info) {
        // gtest takes letters, digits and underscores in a test name, so "60 fps" becomes 60_fps.
        // Two cases must not end up with the same name.
        std::string name = info.param.name;
        for (char& ch : name) {
            ch = std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
        }
        return name;
    });

TEST_F(LoopTest, DeltaTimeReadsTheFixedStepInsideFixedUpdateAndTheClampedFrameOutside) {
    Clock& clock = GameObject::Create("Clock").AddComponent<Clock>();
    Time::SetTimeScale(0.5f);
    loop.Tick(1.0); // a one-second stall
    EXPECT_FLOAT_EQ(clock.lastFrameDelta, 0.333f * 0.5f);
    EXPECT_FLOAT_EQ(Time::UnscaledDeltaTime(), 1.0f) << "real time is not clamped";
    // The 0.0065 s left after 8 steps counts in CurrentTime once the tick is over, but not in the
    // last step's time of 0.16.
    EXPECT_EQ(clock.fixedSteps, 8) << "0.1665 s of game time in 0.02 s steps";
    EXPECT_FLOAT_EQ(clock.lastFixedDelta, 0.02f);
    EXPECT_NEAR(clock.lastFixedTime, 8 * 0.02f, 1e-6f);
    EXPECT_NEAR(Time::CurrentTime(), 0.1665f, 1e-6f);
    EXPECT_FALSE(Time::InFixedTimeStep());
}

TEST_F(LoopTest, WhilePausedGameTimeStandsStillWhateverTheScaleAndRealTimeRunsOn) {
    Clock& clock = GameObject::Create("Clock").AddComponent<Clock>();
    Time::SetTimeScale(2.0f);
    Time::SetPaused(true);
    for (int i = 0; i < 3; ++i) {
        loop.Tick(0.05);
    }
    EXPECT_EQ(clock.fixedSteps, 0);
    EXPECT_EQ(clock.lastFrameDelta, 0.0f);
    EXPECT_EQ(Time::CurrentTime(), 0.0f);
    EXPECT_NEAR(Time::UnscaledTime(), 0.15f, 1e-6f);
    EXPECT_EQ(Time::TimeScale(), 2.0f) << "the scale set is kept for when the pause ends";
    Time::SetPaused(false);
    // The pause added nothing to the remainder: 0.02 at scale 2 is 0.04, exactly two steps.
    loop.Tick(0.02);
    EXPECT_EQ(clock.fixedSteps, 2);
    EXPECT_NEAR(Time::CurrentTime(), 0.04f, 1e-6f);
}

TEST_F(LoopTest, PhysicsRunsOncePerStepAfterFixedUpdateAndClocksAdvanceByTheGivenFrameTime) {
    std::vector<std::string> order;
    struct Fixed : Component {
        std::vector<std::string>* order = nullptr;
        void FixedUpdate() override { order->push_back("FixedUpdate"); }
        void Update() override { order->push_back("Update"); }
    };
    GameObject::Create("F").AddComponent<Fixed>().order = &order;
    loop.SetPhysicsHook([&](float step) {
        EXPECT_FLOAT_EQ(step, 0.02f);
        EXPECT_TRUE(Time::InFixedTimeStep());
        order.push_back("physics");
    });
    loop.SetRenderHook([&] { order.push_back("render"); });
    // Two whole steps fit, so FixedUpdate and physics alternate twice before the single Update and
    // render.
    loop.Tick(0.04);
    EXPECT_EQ(order, (std::vector<std::string>{"FixedUpdate", "physics", "FixedUpdate", "physics", "Update",
                                               "render"}));
    EXPECT_EQ(Time::FrameCount(), 1);
    EXPECT_FLOAT_EQ(Time::RealtimeSinceStartup(), 0.04f);
    EXPECT_FLOAT_EQ(Time::UnscaledTime(), 0.04f);
}

TEST_F(LoopTest, TimeSettersRefuseValuesThatWouldBreakTheClock) {
    Engine::LogCapture log;
    Time::SetTimeScale(-1.0f);
    Time::SetTimeScale(std::nanf(""));
    Time::SetFixedDeltaTime(0.0f);
    EXPECT_EQ(Time::TimeScale(), 1.0f);
    EXPECT_EQ(Time::FixedDeltaTime(), 0.02f);
    EXPECT_EQ(log.CountAt(Engine::LogLevel::Warning), 3);
    // Ticked after the warnings are counted, so whatever this call logs is not part of the 3.
    loop.Tick(std::nan(""));
    EXPECT_EQ(Time::CurrentTime(), 0.0f) << "a broken frame time counts as zero";
}

TEST_F(LoopTest, KeysFedBetweenFramesAreDownForExactlyOneFrame) {
    // Input is reached through static calls, so a key left down could leak into another test;
    // hence the Reset at both ends.
    Engine::Input::Reset();
    Engine::Input::FeedKey(Engine::KeyCode::W, true);
    loop.Tick(FRAME);
    EXPECT_TRUE(Engine::Input::GetKeyDown(Engine::KeyCode::W));
    // No new event arrives, so this tick ends the down edge while the key itself stays held.
    loop.Tick(FRAME);
    EXPECT_FALSE(Engine::Input::GetKeyDown(Engine::KeyCode::W));
    EXPECT_TRUE(Engine::Input::GetKey(Engine::KeyCode::W));
    Engine::Input::Reset();
}

} // namespace
