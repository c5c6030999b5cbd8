/*
 * Answers clock queries from one shared state and guards changes to its settings. Delta and
 * current time switch to the fixed-step values while the fixed-step flag is set; the other readers
 * ignore that flag. Nothing here advances a clock, and a refused setting leaves the previous value
 * in force.
 */
#include "engine/core/Time.h"

#include "engine/core/Log.h"
#include "engine/core/TimeState.h"

#include <cmath>

namespace Engine {

Time::State& Time::Get() {
    static State state;
    return state;
}

float Time::DeltaTime() {
    return Get().inFixedTimeStep ? Get().fixedDeltaTime : Get().deltaTime;
}
float Time::UnscaledDeltaTime() {
    return Get().unscaledDeltaTime;
}
// Narrowing to float costs precision as the clock grows: from 131072 s on, neighbouring floats are
// 1/64 s apart.
float Time::CurrentTime() {
    return static_cast<float>(CurrentTimeAsDouble());
}
double Time::CurrentTimeAsDouble() {
    return Get().inFixedTimeStep ? Get().fixedTime : Get().time;
}
float Time::UnscaledTime() {
    return static_cast<float>(Get().unscaledTime);
}
double Time::UnscaledTimeAsDouble() {
    return Get().unscaledTime;
}
float Time::RealtimeSinceStartup() {
    return static_cast<float>(Get().realtimeSinceStartup);
}
float Time::FixedTime() {
    return static_cast<float>(Get().fixedTime);
}
float Time::FixedDeltaTime() {
    return Get().fixedDeltaTime;
}
float Time::TimeScale() {
    return Get().timeScale;
}
float Time::MaximumDeltaTime() {
    return Get().maximumDeltaTime;
}
int64_t Time::FrameCount() {
    return Get().frameCount;
}
int64_t Time::FixedStepCount() {
    return Get().fixedStepCount;
}
bool Time::InFixedTimeStep() {
    return Get().inFixedTimeStep;
}
bool Time::IsPaused() {
    return Get().GameTimeHeld();
}

// Clearing this flag does not end a pause while pauseHolds is above zero.
void Time::SetPaused(bool paused) {
    Get().paused = paused;
}

void Time::SetFixedDeltaTime(float seconds) {
    // NaN compares false with everything, so the range test alone would let it through.
    if (!std::isfinite(seconds) || seconds <= 0.0f) {
        Log::Warning("Time: fixed delta time {} refused (must be positive)", seconds);
        return;
    }
    Get().fixedDeltaTime = seconds;
}

void Time::SetTimeScale(float scale) {
    // Zero is accepted here, unlike in the two delta setters.
    if (!std::isfinite(scale) || scale < 0.0f) {
        Log::Warning("Time: time scale {} refused (must be finite and not negative)", scale);
        return;
    }
    Get().timeScale = scale;
}

void Time::SetMaximumDeltaTime(float seconds) {
    if (!std::isfinite(seconds) || seconds <= 0.0f) {
        Log::Warning("Time: maximum delta time {} refused (must be positive)", seconds);
        return;
    }
    Get().maximumDeltaTime = seconds;
}

void Time::Reset() {
    Get() = State{};
    // The serial lives outside State, so the assignment above cannot set it back.
    ++ResetSerial();
}

uint64_t& Time::ResetSerial() {
    static uint64_t serial = 0;
    return serial;
}

} // namespace Engine
