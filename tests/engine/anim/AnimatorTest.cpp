/*
 * Drives animators frame by frame and checks their state, pose, triggers and clip events.
 * Controllers come from inline JSON, and most clips hold or move the local x position so that one
 * number reveals what is playing. The first frame after creation only enters a state and applies
 * its starting pose; clip time advances from the second frame on, so frame counts below are often
 * one more than the time suggests. Frames last 1/8 s unless a test passes its own step.
 */
#include "AnimFixture.h"

#include "engine/core/LogCapture.h"
#include "engine/core/Rotation.h"

#include <cmath>

using Engine::Animator;
using TestSupport::AnimFixture;
using TestSupport::PoseClip;

namespace {

// States A, B, C holding x = 1, 2, 3; A -> B on "GoB"; any state -> C on "GoC".
std::string ThreePoses() {
    // Each clip has a single key, so x identifies the state whatever the clip time. The
    // transitions give no duration, so the new pose shows in full on the frame that takes them.
    return "{\"clips\": {" + PoseClip("a", 1) + "," + PoseClip("b", 2) + "," + PoseClip("c", 3) +
           R"(}, "layers": [{"states": [{"name": "A", "clip": "a"}, {"name": "B", "clip": "b"},
                                        {"name": "C", "clip": "c"}],
                             "transitions": [{"from": "A", "to": "B", "trigger": "GoB"},
                                             {"from": "*", "to": "C", "trigger": "GoC"}]}]})";
}

class AnimatorTest : public AnimFixture {};

// Every case gets its own animator on the shared controller, so a trigger left over from one case
// cannot affect the next.
TEST_F(AnimatorTest, TriggersLeadFromTheirStateOrFromAnyState) {
    struct Case {
        const char* start;
        const char* trigger;
        const char* expected;
        bool triggerLeft; // still set afterwards
    };
    const Case cases[] = {
        {"A", "GoB", "B", false}, {"A", "GoC", "C", false},
        {"B", "GoC", "C", false}, {"B", "GoB", "B", true}, // no transition from B uses it
        {"A", "gob", "A", true},                           // names are case-sensitive
    };
    const auto controller = Controller(ThreePoses());
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.start) + " + " + c.trigger);
        Animator& animator = Animated(controller);
        animator.Play(c.start);
        // Enters the start state before the trigger is set, so the transition is judged from that
        // state and not from the entry.
        RunFrames(1);
        animator.SetTrigger(c.trigger);
        RunFrames(1);
        EXPECT_EQ(animator.GetCurrentStateName(), c.expected);
        // The state's letter gives the expected x: 'B' - 'A' + 1 is 2.
        EXPECT_FLOAT_EQ(X(animator), c.expected[0] - 'A' + 1.0f);
        EXPECT_EQ(animator.IsTriggerSet(c.trigger), c.triggerLeft);
    }
}

// Exit times count passes through the state's clip, so values above 1 wait for several loops. The
// 1/8 s steps are exact in binary, which lets the test pin the change to one particular frame.
TEST_F(AnimatorTest, ExitTimeTransitionsWaitForTheirShareOfTheState) {
    // A plays a 1 s clip once, then B; B loops a 1 s clip and leaves for C after 2.5 passes.
    const auto controller = Controller(
        "{\"clips\": {" + PoseClip("a", 1, false) + "," + PoseClip("b", 2) + "," + PoseClip("c", 3) +
        R"(}, "layers": [{"states": [{"name": "A", "clip": "a"}, {"name": "B", "clip": "b"}, {"name": "C", "clip": "c"}],
                          "transitions": [{"from": "A", "to": "B", "exitTime": 1},
                                          {"from": "B", "to": "C", "exitTime": 2.5}]}]})");
    Animator& animator = Animated(controller);
    RunFrames(1 + 7); // entered, then 7/8 s
    EXPECT_EQ(animator.GetCurrentStateName(), "A");
    RunFrames(1);
    EXPECT_EQ(animator.GetCurrentStateName(), "B");
    RunFrames(19); // 2.375 passes of B
    EXPECT_EQ(animator.GetCurrentStateName(), "B");
    // The twentieth frame in B brings it to 20 x 0.125 = 2.5 passes, exactly the exit time.
    RunFrames(1);
    EXPECT_EQ(animator.GetCurrentStateName(), "C");
}

// During the fade both states are mixed by an eased weight, and a property only one of them
// animates is mixed with the object's own value. Triggers set meanwhile wait.
TEST_F(AnimatorTest, CrossFadeBlendsBothPosesAndThePropertiesOnlyOneAnimates) {
    // A: x = 0, yaw 0. B: x = 10, yaw 90, scale 3 (A leaves the scale alone). Fade of 1 s.
    const auto controller = Controller(R"({"clips": {
        "a": {"loop": true, "tracks": [{"property": "localPosition", "keys": [[0, [0, 0, 0]]]},
                                       {"property": "localRotation", "keys": [[0, [0, 0, 0]]]}]},
        "b": {"loop": true, "tracks": [{"property": "localPosition", "keys": [[0, [10, 0, 0]]]},
                                       {"property": "localRotation", "keys": [[0, [0, 90, 0]]]},
                                       {"property": "localScale", "keys": [[0, [3, 3, 3]]]}]}},
        "layers": [{"states": [{"name": "A", "clip": "a"}, {"name": "B", "clip": "b"}],
                    "transitions": [{"from": "A", "to": "B", "trigger": "Go", "duration": 1},
                                    {"from": "B", "to": "A", "trigger": "Back"}]}]})");
    Animator& animator = Animated(controller);
    RunFrames(1);
    animator.SetTrigger("Go");
    RunFrames(1); // the fade begins at weight 0
    EXPECT_FLOAT_EQ(X(animator), 0.0f);
    animator.SetTrigger("Back"); // waits for the fade to end
    RunFrames(2);                // a quarter of the time: the blend eases in
    // A quarter of the way, the smoothstep weight is 3 x 0.25^2 - 2 x 0.25^3 = 0.15625, so x is
    // 1.5625 rather than the 2.5 of a linear fade.
    EXPECT_NEAR(X(animator), 10.0f * 0.15625f, 1e-4f);
    RunFrames(2); // half way
    EXPECT_TRUE(animator.IsInTransition());
    EXPECT_NEAR(X(animator), 5.0f, 1e-4f);
    EXPECT_NEAR(animator.GetTransform().GetLocalEulerAngles().y, 45.0f, 1e-3f);
    // A has no scale track, so the object's scale of 1 stands in for it: half way from 1 to 3 is
    // 2.
    EXPECT_NEAR(animator.GetTransform().GetLocalScale().x, 2.0f, 1e-4f);
    EXPECT_TRUE(animator.IsTriggerSet("Back"));
    // These frames complete the eight of the 1 s fade. "Back" has no duration, so the same frame
    // ends in A with no transition running.
    RunFrames(4); // the fade ends and "Back" is taken at once
    EXPECT_FALSE(animator.IsInTransition());
    EXPECT_EQ(animator.GetCurrentStateName(), "A");
    EXPECT_FALSE(animator.IsTriggerSet("Back"));
}

// Two animators get the same trigger and differ only in the reset, so the final states show that
// the waiting trigger alone leads from B to C.
TEST_F(AnimatorTest, ATriggerStaysSetUntilATransitionTakesItOrItIsReset) {
    // "Go" is only used from B, which A reaches after 1 s.
    const auto controller = Controller(
        "{\"clips\": {" + PoseClip("a", 1) + "," + PoseClip("b", 2) + "," + PoseClip("c", 3) +
        R"(}, "layers": [{"states": [{"name": "A", "clip": "a"}, {"name": "B", "clip": "b"}, {"name": "C", "clip": "c"}],
                          "transitions": [{"from": "A", "to": "B", "exitTime": 1},
                                          {"from": "B", "to": "C", "trigger": "Go"}]}]})");
    Animator& kept = Animated(controller);
    Animator& reset = Animated(controller);
    kept.SetTrigger("Go");
    reset.SetTrigger("Go");
    // One frame to enter A and four more to reach 0.5 s, where no transition uses "Go" yet.
    RunFrames(5);
    EXPECT_TRUE(kept.IsTriggerSet("Go"));
    reset.ResetTrigger("Go");
    RunFrames(4); // B entered
    EXPECT_EQ(kept.GetCurrentStateName(), "B");
    // The frame that entered B did not go on to C; the waiting trigger is taken one frame later.
    RunFrames(1);
    EXPECT_EQ(kept.GetCurrentStateName(), "C");
    EXPECT_FALSE(kept.IsTriggerSet("Go"));
    EXPECT_EQ(reset.GetCurrentStateName(), "B");
}

// Compares the hit count after every frame with a formula, for steps both shorter and longer than
// a pass. A frame that spans several passes must fire the event once for each.
TEST_F(AnimatorTest, EventsFireOncePerPassEvenWhenAFrameJumpsOverThem) {
    // A 1 s looped clip with HitEvent at 0.5 s; the clock runs at `speed` x game time.
    struct Case {
        float speed;
        double step;
        int frames;
    };
    const Case cases[] = {{1, 0.125, 24}, {1, 0.3, 10}, {4, 0.3, 10}, {10, 0.25, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE("speed " + std::to_string(c.speed) + ", step " + std::to_string(c.step));
        const auto controller = Controller(
            R"({"clips": {"hit": {"loop": true, "length": 1, "events": [{"time": 0.5, "method": "HitEvent"}]}},
                "layers": [{"states": [{"name": "S", "clip": "hit", "speed": )" +
            std::to_string(c.speed) + "}]}]}");
        Animator& animator = Animated(controller);
        RunFrames(1, c.step); // entered at clip time 0
        for (int frame = 1; frame <= c.frames; ++frame) {
            RunFrames(1, c.step);
            const double clock = c.speed * c.step * frame;
            // Counts the event times 0.5, 1.5, 2.5 and so on up to the clock, ends included. At
            // speed 10 and step 0.25 the first frame reaches 2.5, giving floor(2.0) + 1 = 3 hits.
            // At speed 4 and step 0.3 the third frame goes from 2.4 to 3.6 and adds two, for a
            // total of 4.
            const int expected = clock < 0.5 ? 0 : static_cast<int>(std::floor(clock - 0.5)) + 1;
            ASSERT_EQ(Probe(animator).hits, expected) << "frame " << frame;
        }
        // Removed at once, so that it does not keep running through the later cases.
        Engine::Object::DestroyImmediate(&animator.GetGameObject());
    }
}

// An event at time 0 belongs to the frame that enters the state, and one at the very end must
// still fire although the clip does not loop.
TEST_F(AnimatorTest, EventsAtTheStartAndEndOfAOnceClipFireOnceWithTheirArgument) {
    const auto controller = Controller(R"({"clips": {"once": {"length": 0.5, "events": [
        {"time": 0, "method": "Note", "argument": "start"}, {"time": 0.5, "method": "Note", "argument": "end"}]}},
        "layers": [{"states": [{"name": "S", "clip": "once"}]}]})");
    Animated(controller);
    RunFrames(1);
    EXPECT_EQ(trace.Joined(), "start");
    // Clip time is now 0.375 s, short of the end event.
    RunFrames(3);
    EXPECT_EQ(trace.Joined(), "start");
    // Runs well past the end to show that neither event fires again.
    RunFrames(10);
    EXPECT_EQ(trace.Joined(), "start end");
}

// The last argument of Play is a share of the clip, not seconds: 0.5 of this 2 s swing starts at 1
// s, where x is 1.
TEST_F(AnimatorTest, PlayAtANormalizedTimeStartsThere) {
    // Two hammers with phases 0 and 0.5 of a 2 s swing stay half a cycle apart.
    const auto controller = Controller(R"({"clips": {"swing": {"loop": true, "tracks": [
        {"property": "localPosition", "keys": [[0, [0, 0, 0]], [2, [2, 0, 0]]]}]}},
        "layers": [{"states": [{"name": "Idle"}, {"name": "Hammer_Play", "clip": "swing"}]}]})");
    Animator& first = Animated(controller);
    Animator& second = Animated(controller);
    first.Play("Hammer_Play", 0, 0.0f);
    second.Play("Hammer_Play", 0, 0.5f);
    // Play came before the first update, so this frame shows the requested start time and not the
    // entry state "Idle".
    RunFrames(1);
    EXPECT_FLOAT_EQ(X(first), 0.0f);
    EXPECT_FLOAT_EQ(X(second), 1.0f);
    EXPECT_FLOAT_EQ(second.GetNormalizedTime(), 0.5f);
    RunFrames(13);
    EXPECT_NEAR(X(first), 1.625f, 1e-5f);
    // The second swing has wrapped: 1.625 + 1 = 2.625 s, which is 0.625 s into its next pass.
    EXPECT_NEAR(X(second), std::fmod(1.625f + 1.0f, 2.0f), 1e-5f);
}

// After SetController the getter returns the new controller at once, but the state name and the
// pose stay those of the old one until the next update.
TEST_F(AnimatorTest, ASwappedControllerTakesEffectOnTheNextUpdate) {
    const auto one = Controller("{\"clips\": {" + PoseClip("a", 1) +
                                R"(}, "layers": [{"states": [{"name": "One", "clip": "a"}]}]})");
    const auto two =
        Controller("{\"clips\": {" + PoseClip("a", 2) + "," + PoseClip("b", 5) +
                   R"(}, "layers": [{"states": [{"name": "Two", "clip": "a"}, {"name": "Fight", "clip": "b"}],
                                                  "transitions": [{"from": "*", "to": "Fight", "trigger": "Fight"}]}]})");
    Animator& animator = Animated(one);
    RunFrames(1);
    animator.SetController(two);
    EXPECT_EQ(animator.GetController(), two);
    EXPECT_EQ(animator.GetCurrentStateName(), "One");
    EXPECT_FLOAT_EQ(X(animator), 1.0f);
    RunFrames(1);
    EXPECT_EQ(animator.GetCurrentStateName(), "Two");
    EXPECT_FLOAT_EQ(X(animator), 2.0f);
    // A trigger set right after a swap reaches the new controller.
    animator.SetController(one);
    // Lets `one` take over first, so the next call swaps a running controller again.
    RunFrames(1);
    animator.SetController(two);
    animator.SetTrigger("Fight");
    // This single frame both switches to `two` and takes its any-state transition, so the trigger
    // must survive the swap.
    RunFrames(1);
    EXPECT_EQ(animator.GetCurrentStateName(), "Fight");
}

// Covers destruction from inside an event and destruction requested before the frame; in neither
// case may a further event fire.
TEST_F(AnimatorTest, EventsStopOnceTheObjectIsDestroyed) {
    // Two events in one frame: the first destroys the object, the second must not fire.
    const auto controller = Controller(R"({"clips": {"hit": {"loop": true, "length": 1, "events": [
        {"time": 0.2, "method": "HitEvent"}, {"time": 0.4, "method": "HitEvent"}]}},
        "layers": [{"states": [{"name": "S", "clip": "hit"}]}]})");
    Animator& destroyed = Animated(controller);
    Probe(destroyed).destroyOnHit = true;
    Animator& doomed = Animated(controller);
    // The Ref turns false when the probe is destroyed, so it can be tested afterwards, unlike the
    // plain reference `doomed`.
    const Engine::Ref<TestSupport::AnimProbe> doomedProbe = &Probe(doomed);
    RunFrames(1);
    Engine::Object::Destroy(&doomed.GetGameObject()); // queued to the end of the next frame
    // One 0.5 s step passes both event times, 0.2 and 0.4, in the same update.
    RunFrames(1, 0.5);
    // The only entry comes from the first event of `destroyed`. The other object still exists
    // during this frame, yet its events stay silent.
    EXPECT_EQ(trace.Joined(), "hit@2");
    EXPECT_FALSE(doomedProbe);
    RunFrames(3);
    EXPECT_EQ(trace.Entries().size(), 1u);
}

// Disabling freezes the state, pose and triggers; enabling starts again from the entry state but
// keeps the triggers.
TEST_F(AnimatorTest, ADisabledAnimatorHoldsItsPoseAndRestartsFromTheEntryWhenEnabled) {
    const auto controller = Controller(R"({"clips": {"move": {"loop": true, "tracks": [
        {"property": "localPosition", "keys": [[0, [0, 0, 0]], [4, [4, 0, 0]]]}]}},
        "layers": [{"states": [{"name": "Entry", "clip": "move"}, {"name": "Other", "clip": "move"}],
                    "transitions": [{"from": "Other", "to": "Entry", "trigger": "Back"}]}]})");
    Animator& animator = Animated(controller);
    animator.Play("Other", 0, 0.25f);
    RunFrames(5);
    // Play started at a quarter of 4 s, which is 1 s, and the four frames after the entering one
    // add 0.5 s.
    EXPECT_FLOAT_EQ(X(animator), 1.5f);
    animator.SetEnabled(false);
    animator.SetTrigger("Back"); // kept while disabled
    // Had the clock kept running, these frames would have added a further second.
    RunFrames(8);
    EXPECT_FLOAT_EQ(X(animator), 1.5f);
    EXPECT_EQ(animator.GetCurrentStateName(), "Other");
    animator.SetEnabled(true);
    RunFrames(1);
    EXPECT_EQ(animator.GetCurrentStateName(), "Entry");
    EXPECT_FLOAT_EQ(X(animator), 0.0f);
    // Only "Other" has a transition on this trigger, so after the restart in "Entry" nothing takes
    // it.
    EXPECT_TRUE(animator.IsTriggerSet("Back"));
    // Left set, it could lead the animator out of "Other" in the part below.
    animator.ResetTrigger("Back");
    // Deactivating the object counts the same; a Play before the next update wins over the restart.
    animator.GetGameObject().SetActive(false);
    animator.GetGameObject().SetActive(true);
    animator.Play("Other", 0, 0.5f);
    RunFrames(1);
    EXPECT_EQ(animator.GetCurrentStateName(), "Other");
    // Half of the 4 s clip is 2 s, hence x = 2; a restart from the entry would have given 0.
    EXPECT_FLOAT_EQ(X(animator), 2.0f);
}

// With the time scale at 0 game time stands still, so only the unscaled animator moves: one
// entering frame and two steps of 1/8 s give 0.25.
TEST_F(AnimatorTest, GameTimeByDefaultRealTimeWhenUnscaled) {
    const auto controller = Controller(R"({"clips": {"move": {"tracks": [
        {"property": "localPosition", "keys": [[0, [0, 0, 0]], [1, [1, 0, 0]]]}]}},
        "layers": [{"states": [{"name": "S", "clip": "move"}]}]})");
    Animator& game = Animated(controller);
    Animator& ui = Animated(controller);
    ui.unscaledTime = true;
    Engine::Time::SetTimeScale(0.0f);
    RunFrames(3);
    EXPECT_FLOAT_EQ(X(game), 0.0f);
    EXPECT_FLOAT_EQ(X(ui), 0.25f);
}

// One clip drives several kinds of target at once. A track whose path finds no object is no load
// problem; it is logged while playing and the other tracks carry on.
TEST_F(AnimatorTest, ClipsAnimateChildrenActiveFlagsAndComponentFields) {
    const auto controller = Controller(R"({"clips": {"all": {"length": 1, "tracks": [
        {"path": "Arm/Hand", "property": "localScale", "keys": [[0, [1, 1, 1]], [1, [2, 2, 2]]]},
        {"path": "Arm", "property": "active", "keys": [[0, true], [0.5, false]]},
        {"property": "AnimProbe.level", "interpolation": "smooth", "keys": [[0, 0], [1, 1]]},
        {"property": "AnimProbe.tint", "keys": [[0, "#000000FF"], [1, "#FFFFFF00"]]},
        {"path": "Missing", "property": "localPosition", "keys": [[0, [1, 1, 1]]]}]}},
        "layers": [{"states": [{"name": "S", "clip": "all"}]}]})");
    // Must exist before the frames run, to catch the message about the missing path.
    Engine::LogCapture log;
    Animator& animator = Animated(controller);
    // The children are added after the animator but before its first update, which is early enough
    // for the track paths to find them.
    Engine::GameObject& arm = world.CreateGameObject("Arm");
    arm.GetTransform().SetParent(&animator.GetTransform(), false);
    Engine::GameObject& hand = world.CreateGameObject("Hand");
    hand.GetTransform().SetParent(&arm.GetTransform(), false);
    RunFrames(1 + 2); // 0.25 s
    EXPECT_NEAR(hand.GetTransform().GetLocalScale().y, 1.25f, 1e-5f);
    EXPECT_NEAR(Probe(animator).level, 0.15625f, 1e-5f); // smoothstep(0.25)
    EXPECT_NEAR(Probe(animator).tint.x, 0.25f, 1e-5f);
    // Alpha runs from 1 down to 0, so a quarter of the way it is 0.75.
    EXPECT_NEAR(Probe(animator).tint.w, 0.75f, 1e-5f);
    EXPECT_TRUE(arm.IsActiveSelf());
    EXPECT_TRUE(log.Contains("'Missing', which is not there"));
    // Reaches 0.5 s, the time of the second key; the flag switches there and is not blended.
    RunFrames(2);
    EXPECT_FALSE(arm.IsActiveSelf());
}

// The second layer moves the result towards its own pose by its weight: 2 + 0.25 x (6 - 2) = 3.
// Each layer keeps its own current state, asked for by layer index.
TEST_F(AnimatorTest, ALaterLayerIsWeightedOverTheOnesBefore) {
    const auto controller = Controller("{\"clips\": {" + PoseClip("base", 2) + "," + PoseClip("top", 6) +
                                       R"(}, "layers": [{"states": [{"name": "Base", "clip": "base"}]},
                                          {"weight": 0.25, "states": [{"name": "Top", "clip": "top"}]}]})");
    Animator& animator = Animated(controller);
    RunFrames(1);
    EXPECT_FLOAT_EQ(X(animator), 3.0f);
    EXPECT_EQ(animator.GetCurrentStateName(1), "Top");
}

} // namespace
