#pragma once
// Time: the clocks of the frame loop, read by everything that moves.
//
// Scaled ("game") time follows the time scale; unscaled time follows the frame's real duration
// (in headless runs, the fixed frame time, never the wall clock). Inside FixedUpdate and the
// physics step, DeltaTime and CurrentTime read the fixed step and the fixed clock. Written only by
// the Loop (and World, which resets it); read anywhere on the main thread.
#include <cstdint>

namespace Engine {

class Time {
public:
    /// Seconds of game time of this frame (the fixed step inside fixed updates).
    static float DeltaTime();
    /// Real seconds of this frame, not scaled.
    static float UnscaledDeltaTime();
    /// Game seconds since start (the fixed clock inside fixed updates).
    static float CurrentTime();
    static double CurrentTimeAsDouble();
    /// Real seconds since start, advanced frame by frame.
    static float UnscaledTime();
    static double UnscaledTimeAsDouble();
    /// Real seconds since the loop began (headless: sum of the fixed frame times).
    static float RealtimeSinceStartup();
    /// Game seconds at the current or last fixed step.
    static float FixedTime();

    /// Seconds of game time per physics step; default 0.02.
    static float FixedDeltaTime();
    /// Refuses values that are not positive and finite (one warning).
    static void SetFixedDeltaTime(float seconds);

    /// Factor of game time against real time, >= 0; default 1.
    static float TimeScale();
    /// Negative or non-finite values are refused with one warning.
    static void SetTimeScale(float scale);

    /// While paused, game time stands still whatever the time scale: DeltaTime reads 0, the game
    /// clock and the fixed steps stop (so do physics and timed waits); unscaled time runs on, and
    /// TimeScale() keeps answering the scale set. For the application's pause (the window lost
    /// focus or was minimised) until the player resumes; default false. IsPaused() is also true
    /// while any PauseHold is engaged: holders that pause for reasons of their own (the player's
    /// pause menu, the application's pause) use one each rather than this single flag.
    static bool IsPaused();
    static void SetPaused(bool paused);

    /// Upper bound of one frame's real delta fed to game time; default 0.333 s.
    static float MaximumDeltaTime();
    static void SetMaximumDeltaTime(float seconds);

    /// Frames begun since start (the first Tick makes it 1).
    static int64_t FrameCount();
    /// Physics steps taken since start.
    static int64_t FixedStepCount();
    /// True inside FixedUpdate, the physics step and its callbacks.
    static bool InFixedTimeStep();

    /// Everything back to its start values (a new World does this).
    static void Reset();

private:
    friend class Loop;
    friend class PauseHold;
    struct State;
    static State& Get();
    /// Grows at every Reset (holds engaged before a reset are gone with it).
    static uint64_t& ResetSerial();
};

} // namespace Engine
