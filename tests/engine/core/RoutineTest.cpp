/*
 * Checks when coroutine routines resume, in which order, and what ends them. The routines of
 * Runner write a label with the current frame or fixed step into a shared trace. A test starts
 * some of them, advances the world with RunFrames, and compares the trace as text, so that a wrong
 * order, a wrong frame and an extra resumption all show up. Further tests cover time scale,
 * deactivation, destruction, nesting, exceptions and routines started in the middle of a pass.
 */
#include "WorldFixture.h"

#include "engine/core/LogCapture.h"
#include "engine/core/NextFrame.h"
#include "engine/core/WaitForEndOfFrame.h"
#include "engine/core/WaitForFixedUpdate.h"
#include "engine/core/WaitForSeconds.h"
#include "engine/core/WaitForSecondsRealtime.h"
#include "engine/core/WaitUntil.h"

#include <functional>
#include <string>

using Engine::Component;
using Engine::GameObject;
using Engine::NextFrame;
using Engine::Object;
using Engine::Ref;
using Engine::Routine;
using Engine::RoutineHandle;
using Engine::Time;
using Engine::WaitForEndOfFrame;
using Engine::WaitForFixedUpdate;
using Engine::WaitForSeconds;
using Engine::WaitForSecondsRealtime;
using Engine::WaitUntil;
using TestSupport::Trace;

namespace {

// A component whose routines write "<label>@<frame>" entries into a trace.
class Runner : public Component {
public:
    // The trace is borrowed, so it has to outlive the component.
    explicit Runner(Trace& trace) : _trace(&trace) {}

    // The frame is read at the moment of the call: "a" marked during frame 3 becomes "a@3", and
    // anything marked before the first frame is "@0".
    void Mark(const std::string& label) { _trace->Add(label + "@" + std::to_string(Time::FrameCount())); }

    // Labels are taken by value because a coroutine keeps its parameters in its own frame. A
    // reference to a temporary string would dangle after the first suspension.
    Routine EveryFrame(std::string label) {
        while (true) {
            Mark(label);
            co_await NextFrame();
        }
    }
    Routine SecondsThenMark(float seconds, std::string label) {
        co_await WaitForSeconds(seconds);
        Mark(label);
    }
    Routine RealtimeThenMark(float seconds, std::string label) {
        co_await WaitForSecondsRealtime(seconds);
        Mark(label);
    }
    // Awaits one wait object repeatedly instead of making a new one per round, so each co_await
    // has to start the time afresh.
    Routine ReusedWait(float seconds, int times) {
        WaitForSeconds wait(seconds);
        for (int i = 0; i < times; ++i) {
            co_await wait;
            Mark("tick");
        }
    }
    // Waits before it marks, so starting it writes nothing to the trace.
    Routine EndOfFrameLoop(std::string label) {
        while (true) {
            co_await WaitForEndOfFrame();
            Mark(label);
        }
    }
    // The lambda copies the pointer, not the value, and so sees later changes. The flag must stay
    // alive for as long as the routine may ask. The optional first wait makes the routine reach
    // WaitUntil later than one started after it.
    Routine UntilFlag(const bool* flag, std::string label, bool waitEndOfFrameFirst) {
        if (waitEndOfFrameFirst) {
            co_await WaitForEndOfFrame();
        }
        co_await WaitUntil([flag] { return *flag; });
        Mark(label);
    }
    // Writes the fixed step count instead of the frame, because these waits are tied to steps.
    Routine FixedThenMark(std::string label) {
        co_await WaitForFixedUpdate();
        _trace->Add(label + "@step" + std::to_string(Time::FixedStepCount()));
    }
    Routine DestroyOwnObject() {
        co_await NextFrame();
        Object::DestroyImmediate(&GetGameObject());
        Mark("after-destroy " + GetName()); // still readable: freed after this resumption
        // The object is gone by now, so this suspension is where the routine ends and the mark
        // below must not appear.
        co_await NextFrame();
        Mark("never");
    }
    Routine Child(std::string label) {
        Mark(label + "-child-begin");
        co_await NextFrame();
        Mark(label + "-child-end");
    }
    // Awaiting a Routine runs it nested within this one. The mark after the co_await shows the
    // frame in which the parent goes on, and the later one shows that it can still wait normally
    // afterwards.
    Routine Parent(std::string label) {
        Mark(label + "-parent-begin");
        co_await Child(label);
        Mark(label + "-parent-end");
        co_await NextFrame();
        Mark(label + "-parent-later");
    }
    Routine InstantChild() {
        Mark("instant");
        // The co_return is what makes this function a coroutine although it never waits.
        co_return;
    }
    Routine ParentOfInstant() {
        co_await InstantChild();
        Mark("parent-went-on");
    }
    Routine Throws() {
        // Waiting first makes the exception leave during a frame's resumption rather than inside
        // the StartRoutine call.
        co_await NextFrame();
        throw std::runtime_error("routine failure");
    }
    // Takes a pointer because the handle does not exist until StartRoutine returns. The first wait
    // gives the caller time to store it before it is read.
    Routine StopsItself(RoutineHandle* self) {
        co_await NextFrame();
        StopRoutine(*self);
        Mark("stopped-self-still-runs");
        co_await NextFrame();
        Mark("never");
    }
    // Waits on a routine that was started separately, unlike Parent, which runs its child as part
    // of itself.
    Routine AwaitsHandle(RoutineHandle other) {
        co_await other;
        Mark("other-done");
    }
    Routine OneFrame() { co_await NextFrame(); }
    // Starts a new routine from within a resumption, right after the awaited one has ended. The
    // slot reuse test at the end is built on this.
    Routine AfterThenStart(RoutineHandle awaited, std::string label) {
        co_await awaited;
        StartRoutine(EveryFrame(std::move(label)));
    }

private:
    Trace* _trace;
};

class RoutineTest : public TestSupport::WorldFixture {
protected:
    // Frames of 1/64 s keep every sum of frame times exact, so timings are exact frame numbers.
    static constexpr double FRAME64 = 1.0 / 64.0;
    RoutineTest() { frameTime = FRAME64; }

    Runner& MakeRunner(const char* name = "Runner") {
        return GameObject::Create(name).AddComponent<Runner>(trace);
    }
};

TEST_F(RoutineTest, StartRunsUpToTheFirstWaitInsideTheCaller) {
    Runner& runner = MakeRunner();
    runner.StartRoutine(runner.EveryFrame("a"));
    // No frame has run yet, so this entry was written inside StartRoutine itself.
    EXPECT_EQ(trace.Joined(), "a@0");
    RunFrames(3);
    EXPECT_EQ(trace.Joined(), "a@0 a@1 a@2 a@3") << "one resumption per frame, never twice in a pass";
}

TEST_F(RoutineTest, ZeroSecondsAndNextFrameResumeOnTheNextFrame) {
    Runner& runner = MakeRunner();
    RunFrames(1);
    // Started during frame 1 with nothing to wait for, it still suspends: the trace stays empty
    // after the call and the mark comes on frame 2.
    runner.StartRoutine(runner.SecondsThenMark(0.0f, "zero"));
    EXPECT_TRUE(trace.Entries().empty());
    RunFrames(1);
    EXPECT_EQ(trace.Joined(), "zero@2");
}

TEST_F(RoutineTest, AReusedWaitObjectRestartsItsTimer) {
    Runner& runner = MakeRunner();
    runner.StartRoutine(runner.ReusedWait(0.125f, 2)); // 8 frames each
    RunFrames(20);
    // 0.125 s is 8/64 s, so the rounds end on frames 8 and 16. A timer that kept its old start
    // would let the second round end too early.
    EXPECT_EQ(trace.Joined(), "tick@8 tick@16");
}

TEST_F(RoutineTest, RoutinesOnOnePointResumeInTheOrderTheyStarted) {
    Runner& runner = MakeRunner();
    bool flag = false;
    // "first" starts first but issues its wait a frame later than "second".
    runner.StartRoutine(runner.UntilFlag(&flag, "first", true));
    runner.StartRoutine(runner.UntilFlag(&flag, "second", false));
    RunFrames(3);
    // After three frames both routines are waiting on the flag, so one change releases both in the
    // same pass. The expected order follows their start, not the moment each began this wait.
    flag = true;
    RunFrames(1);
    EXPECT_EQ(trace.Joined(), "first@4 second@4");
}

TEST_F(RoutineTest, WaitUntilIsFirstAskedOnTheNextFrame) {
    Runner& runner = MakeRunner();
    const bool alwaysTrue = true;
    // The condition already holds, yet the routine does not go on within StartRoutine; it is first
    // checked on frame 1.
    runner.StartRoutine(runner.UntilFlag(&alwaysTrue, "until", false));
    EXPECT_TRUE(trace.Entries().empty());
    RunFrames(1);
    EXPECT_EQ(trace.Joined(), "until@1");
}

struct ScaleCase {
    const char* name;
    float timeScale;
    int framesForGameSecond; // frames of 1/64 s until WaitForSeconds(1) resumes; -1 = never
};

// The case's name in gtest's messages (instead of the bytes of the struct).
void PrintTo(const ScaleCase& value, std::ostream* out) {
    *out << value.name;
}

class RoutineTimeScaleTest : public RoutineTest, public ::testing::WithParamInterface<ScaleCase> {};

// Both waits last one second. The realtime one must end on frame 64 at each scale, while the game
// one takes 64 divided by the scale: 128 frames at 0.5. Running 200 frames leaves room for the
// slowest case.
TEST_P(RoutineTimeScaleTest, GameTimeWaitsFollowTheScaleAndRealtimeWaitsDoNot) {
    const ScaleCase scale = GetParam();
    Runner& runner = MakeRunner();
    Time::SetTimeScale(scale.timeScale);
    runner.StartRoutine(runner.SecondsThenMark(1.0f, "game"));
    runner.StartRoutine(runner.RealtimeThenMark(1.0f, "real"));
    RunFrames(200);
    EXPECT_EQ(trace.Count("real@64"), 1) << trace.Joined();
    if (scale.framesForGameSecond < 0) {
        // At scale 0 game time stands still, so the realtime mark is the sole entry.
        EXPECT_EQ(trace.Entries().size(), 1u) << trace.Joined();
    } else {
        EXPECT_EQ(trace.Count("game@" + std::to_string(scale.framesForGameSecond)), 1) << trace.Joined();
    }
}

// The names are passed to gtest unchanged, so they must contain no spaces or punctuation.
INSTANTIATE_TEST_SUITE_P(Scales, RoutineTimeScaleTest,
                         ::testing::Values(ScaleCase{"Normal", 1.0f, 64}, ScaleCase{"Half", 0.5f, 128},
                                           ScaleCase{"Paused", 0.0f, -1}),
                         [](const ::testing::TestParamInfo<ScaleCase>& info) {
                             return std::string(info.param.name);
                         });

// Shows the order inside a fixed step: FixedUpdate runs, then the physics hook, then the waiting
// routines resume. A wait begun in FixedUpdate therefore ends in the same step, while one begun in
// the hook ends in the next.
TEST_F(RoutineTest, FixedUpdateWaitsResumeAfterTheRightStep) {
    Runner& runner = MakeRunner();
    // A component that starts a wait from FixedUpdate, and a "contact callback" inside the step.
    struct Stepper : Component {
        Runner* runner = nullptr;
        bool fired = false;
        void FixedUpdate() override {
            // Starts a single wait; without the guard each step would add another entry to the
            // trace.
            if (!fired) {
                fired = true;
                runner->StartRoutine(runner->FixedThenMark("fromFixedUpdate"));
            }
        }
    };
    // The pointer is set before any frame runs, so FixedUpdate finds it filled in.
    GameObject::Create("Stepper").AddComponent<Stepper>().runner = &runner;
    bool contactFired = false;
    // The hook captures locals by reference and may be called only while this test body is
    // running.
    loop.SetPhysicsHook([&](float) {
        if (!contactFired) {
            contactFired = true;
            trace.Add("contact@step" + std::to_string(Time::FixedStepCount()));
            runner.StartRoutine(runner.FixedThenMark("fromContact"));
        }
    });
    // Makes a fixed step as long as a frame, so that the three frames provide the two steps
    // needed.
    Time::SetFixedDeltaTime(static_cast<float>(FRAME64));
    RunFrames(3);
    EXPECT_EQ(trace.Joined(), "contact@step1 fromFixedUpdate@step1 fromContact@step2");
}

TEST_F(RoutineTest, FixedUpdateWaitsStallAtTimeScaleZero) {
    Runner& runner = MakeRunner();
    Time::SetTimeScale(0.0f);
    runner.StartRoutine(runner.FixedThenMark("fixed"));
    RunFrames(30);
    EXPECT_TRUE(trace.Entries().empty());
    Time::SetTimeScale(1.0f);
    RunFrames(2);
    // The count is still 1 after 30 paused frames, which shows that no fixed step ran while the
    // scale was 0.
    EXPECT_EQ(trace.Joined(), "fixed@step1");
}

TEST_F(RoutineTest, EndOfFrameWaitsResumeEveryFrameHeadless) {
    Runner& runner = MakeRunner();
    runner.StartRoutine(runner.EndOfFrameLoop("end"));
    RunFrames(3);
    EXPECT_EQ(trace.Joined(), "end@1 end@2 end@3");
}

TEST_F(RoutineTest, EndOfFrameRunsBeforeTheDestroyQueue) {
    Runner& runner = MakeRunner();
    GameObject& doomed = GameObject::Create("Doomed");
    const Ref<GameObject> doomedRef(doomed);
    struct Watcher : Component {
        Trace* trace = nullptr;
        void OnDestroy() override { trace->Add("destroyed"); }
    };
    doomed.AddComponent<Watcher>().trace = &trace;
    runner.StartRoutine(runner.EndOfFrameLoop("end"));
    // Destroy only queues the object. The end-of-frame routine still runs first, OnDestroy follows
    // in the same frame, and the Ref then tests false.
    Object::Destroy(&doomed);
    RunFrames(1);
    EXPECT_EQ(trace.Joined(), "end@1 destroyed");
    EXPECT_FALSE(doomedRef);
}

TEST_F(RoutineTest, RoutinesEndWithTheirObjectNotWithTheirComponent) {
    Runner& runner = MakeRunner();
    runner.StartRoutine(runner.EveryFrame("a"));
    runner.SetEnabled(false);
    RunFrames(1);
    EXPECT_EQ(trace.Joined(), "a@0 a@1") << "disabling keeps routines running";
    trace.Clear();

    // Unlike disabling the component, deactivating the object ends its routines. Activating it
    // again does not bring them back, which is why the count is 0 afterwards.
    runner.GetGameObject().SetActive(false);
    RunFrames(2);
    runner.GetGameObject().SetActive(true);
    RunFrames(2);
    EXPECT_TRUE(trace.Entries().empty()) << "deactivation ended the routine for good";
    EXPECT_EQ(world.Routines().Count(), 0);

    // Must exist before the refused start so that it catches the message.
    Engine::LogCapture log;
    runner.GetGameObject().SetActive(false);
    const RoutineHandle refused = runner.StartRoutine(runner.EveryFrame("b"));
    EXPECT_FALSE(refused.IsRunning());
    // EveryFrame marks before its first wait, so an empty trace proves that the refused body never
    // began.
    EXPECT_TRUE(trace.Entries().empty());
    EXPECT_EQ(log.Count("Routine not started"), 1);
}

TEST_F(RoutineTest, ARoutineThatDestroysItsOwnObjectFinishesTheResumptionAndEnds) {
    Runner& runner = MakeRunner("Self");
    runner.StartRoutine(runner.DestroyOwnObject());
    RunFrames(3);
    EXPECT_EQ(trace.Joined(), "after-destroy Self@1");
    EXPECT_EQ(world.Routines().Count(), 0);
    // The runner's object was the only one in the world, and destroying it leaves none behind.
    EXPECT_EQ(world.GetObjectCount(), 0);
}

TEST_F(RoutineTest, NestedRoutinesResumeTheirParentAtOnceAndEndWithIt) {
    Runner& runner = MakeRunner();
    runner.StartRoutine(runner.Parent("p"));
    RunFrames(2);
    // The child ends on frame 1 and the parent goes on in that same frame, without losing one to
    // the hand-over.
    EXPECT_EQ(trace.Joined(),
              "p-parent-begin@0 p-child-begin@0 p-child-end@1 p-parent-end@1 p-parent-later@2");
    trace.Clear();

    runner.StartRoutine(runner.ParentOfInstant());
    EXPECT_EQ(trace.Joined(), "instant@2 parent-went-on@2")
        << "a child that returns at once does not suspend";
    trace.Clear();

    const RoutineHandle parent = runner.StartRoutine(runner.Parent("q"));
    // The parent and its nested child are counted separately, so stopping the parent has to bring
    // this from 2 to 0.
    EXPECT_EQ(world.Routines().Count(), 2);
    runner.StopRoutine(parent);
    EXPECT_EQ(world.Routines().Count(), 0) << "stopping the parent ends its nested child";
    // These frames give a surviving child the chance to write its end mark, which must not happen.
    RunFrames(2);
    EXPECT_EQ(trace.Joined(), "q-parent-begin@2 q-child-begin@2");
}

TEST_F(RoutineTest, StoppingFromInsideEndsAtTheNextWait) {
    Runner& runner = MakeRunner();
    RoutineHandle self;
    // The routine runs to its first wait before self is assigned, and reads it only on the next
    // frame. Both are locals here, so the address stays valid.
    self = runner.StartRoutine(runner.StopsItself(&self));
    RunFrames(3);
    // StopRoutine does not cut the running code short: the mark after it is written, and the next
    // co_await ends the routine.
    EXPECT_EQ(trace.Joined(), "stopped-self-still-runs@1");
    EXPECT_FALSE(self.IsRunning());
}

TEST_F(RoutineTest, AwaitingAHandleResumesWhenThatRoutineEndsOrIsStopped) {
    Runner& runner = MakeRunner();
    const RoutineHandle slow = runner.StartRoutine(runner.SecondsThenMark(3.0f / 64.0f, "slow"));
    runner.StartRoutine(runner.AwaitsHandle(slow));
    RunFrames(4);
    // 3/64 s ends on frame 3, and the waiting routine goes on in that same frame.
    EXPECT_EQ(trace.Joined(), "slow@3 other-done@3");
    trace.Clear();

    const RoutineHandle endless = runner.StartRoutine(runner.EndOfFrameLoop("loop"));
    runner.StartRoutine(runner.AwaitsHandle(endless));
    runner.StopRoutine(endless);
    // No frame runs between StopRoutine and this check, so the waiting routine was resumed inside
    // the call. Four frames have passed, hence "@4".
    EXPECT_EQ(trace.Joined(), "other-done@4");
}

TEST_F(RoutineTest, AnExceptionEndsOnlyThatRoutine) {
    Runner& runner = MakeRunner();
    Engine::LogCapture log;
    runner.StartRoutine(runner.Throws());
    // Started after the throwing routine, so its mark on frame 1 shows that the pass carried on
    // past the exception.
    runner.StartRoutine(runner.EveryFrame("a"));
    RunFrames(2);
    EXPECT_EQ(log.Count("routine failure"), 1);
    EXPECT_EQ(trace.Joined(), "a@0 a@1 a@2");
    EXPECT_EQ(world.Routines().Count(), 1);
}

TEST_F(RoutineTest, ARoutineStartedInAReusedSlotDuringAPassStillResumesInStartOrder) {
    Runner& runner = MakeRunner();
    const RoutineHandle first = runner.StartRoutine(runner.OneFrame());
    runner.StartRoutine(runner.AfterThenStart(first, "late"));
    runner.StartRoutine(runner.EveryFrame("early"));

    // Frame 1: `first` ends, which starts "late" in the slot `first` just freed; "late" then
    // waits in the place the pass keeps for the routine it resumed, ahead of "early".
    RunFrames(2);

    // On frame 1 "late" marks before "early" because it is started from a routine that is resumed
    // ahead of it. On frame 2 the order turns round, since "early" was started first; going by
    // slot position would put "late" first again.
    EXPECT_EQ(trace.Joined(), "early@0 late@1 early@1 early@2 late@2");
}

} // namespace
