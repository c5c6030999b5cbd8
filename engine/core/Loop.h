#pragma once
// Loop: one frame of the engine, in the order the game relies on.
//
//   input → fixed steps → Update → routines after Update → LateUpdate → render
//         → routines at end of frame → destroy queue → frame-end hook (scene loads)
//         → free destroyed memory
//
// Each fixed step: pending Starts, FixedUpdate, the physics step (contact callbacks inside it),
// then routines waiting for the fixed update. Fixed steps come from an accumulator of scaled time,
// so at time scale 0, or while Time is paused, none run; the frame delta is clamped to
// Time::MaximumDeltaTime first, so a stall cannot spiral and Update and physics stay in step.
//
// Subsystems outside the core plug in through the hooks (the platform pumps input, physics steps,
// the renderer draws). Main thread only.
#include <functional>

namespace Engine {

class World;

class Loop {
public:
    explicit Loop(World& world);

    /// Runs one frame that took `realDeltaSeconds` of real time (headless: the fixed frame time).
    void Tick(double realDeltaSeconds);

    /// Called first in every frame, before Input publishes the frame's state.
    void SetInputHook(std::function<void()> hook) { _inputHook = std::move(hook); }
    /// Called once per fixed step after FixedUpdate with the step length; contact callbacks run in it.
    void SetPhysicsHook(std::function<void(float)> hook) { _physicsHook = std::move(hook); }
    /// Called after LateUpdate to draw the frame.
    void SetRenderHook(std::function<void()> hook) { _renderHook = std::move(hook); }
    /// Called last in every frame, after the destroy queue (scene loads happen here).
    void SetFrameEndHook(std::function<void()> hook) { _frameEndHook = std::move(hook); }

    /// Fixed steps taken by the last Tick.
    int LastFixedSteps() const { return _lastFixedSteps; }

private:
    World* _world;
    double _accumulator = 0.0;
    int _lastFixedSteps = 0;
    std::function<void()> _inputHook;
    std::function<void(float)> _physicsHook;
    std::function<void()> _renderHook;
    std::function<void()> _frameEndHook;
};

} // namespace Engine
