/*
 * Advances the world by one frame. Tick turns a real duration into the clock values of the shared
 * Time::State before a hook or phase runs, so callbacks read this frame's values. The accumulator
 * carries scaled time that no fixed step has used yet into the next Tick.
 */
#include "engine/core/Loop.h"

#include "engine/core/Input.h"
#include "engine/core/TimeState.h"
#include "engine/core/World.h"

#include <algorithm>
#include <cmath>

namespace Engine {
namespace {

// Sums of decimal frame times drift by rounding; a step this close to complete is taken, so a
// frame time equal to the fixed step gives exactly one step per frame.
constexpr double STEP_TOLERANCE = 1e-6;

} // namespace

Loop::Loop(World& world) : _world(&world) {}

void Loop::Tick(double realDeltaSeconds) {
    Time::State& time = Time::Get();
    // A NaN or infinity would otherwise stay in the accumulator and the running totals from then
    // on.
    if (!std::isfinite(realDeltaSeconds) || realDeltaSeconds < 0.0) {
        realDeltaSeconds = 0.0;
    }
    const double unscaledDelta = realDeltaSeconds;
    const double clampedDelta = std::min(realDeltaSeconds, static_cast<double>(time.maximumDeltaTime));
    const double scaledDelta = time.GameTimeHeld() ? 0.0 : clampedDelta * static_cast<double>(time.timeScale);

    ++time.frameCount;
    time.unscaledDeltaTime = static_cast<float>(unscaledDelta);
    time.unscaledTime += unscaledDelta;
    time.realtimeSinceStartup += unscaledDelta;
    time.deltaTime = static_cast<float>(scaledDelta);
    time.time += scaledDelta;

    if (_inputHook) {
        _inputHook();
    }
    Input::BeginFrame();

    RoutineScheduler& routines = _world->Routines();
    _accumulator += scaledDelta;
    _lastFixedSteps = 0;
    const double step = static_cast<double>(time.fixedDeltaTime);
    // With a step of 0.02 and 0.05 accumulated, two steps run and 0.01 is left for the next frame.
    while (_accumulator + STEP_TOLERANCE >= step) {
        _accumulator -= step;
        time.inFixedTimeStep = true;
        time.fixedTime += step;
        _world->RunStarts();
        _world->RunPhase(UpdatePhase::Fixed);
        ++time.fixedStepCount;
        if (_physicsHook) {
            _physicsHook(time.fixedDeltaTime);
        }
        routines.ResumeFixedUpdate();
        time.inFixedTimeStep = false;
        ++_lastFixedSteps;
    }
    // A step taken within the tolerance leaves a tiny negative remainder, which is dropped here.
    _accumulator = std::max(_accumulator, 0.0);

    _world->RunStarts();
    _world->RunPhase(UpdatePhase::Frame);
    routines.ResumeAfterUpdate();
    // Runs again so that objects created in Update or by a routine get their Start before the late
    // phase.
    _world->RunStarts();
    _world->RunPhase(UpdatePhase::Late);
    if (_renderHook) {
        _renderHook();
    }
    routines.ResumeEndOfFrame();
    _world->RunDestroyQueue();
    if (_frameEndHook) {
        _frameEndHook();
    }
    _world->CollectGarbage();
}

} // namespace Engine
