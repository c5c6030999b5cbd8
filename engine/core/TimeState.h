#pragma once
// The clocks behind Time; only Time and the Loop see this.
#include "engine/core/Time.h"

namespace Engine {

struct Time::State {
    double time = 0.0;
    double unscaledTime = 0.0;
    double fixedTime = 0.0;
    double realtimeSinceStartup = 0.0;
    float deltaTime = 0.0f;
    float unscaledDeltaTime = 0.0f;
    float fixedDeltaTime = 0.02f;
    float timeScale = 1.0f;
    float maximumDeltaTime = 0.333f;
    int64_t frameCount = 0;
    int64_t fixedStepCount = 0;
    bool inFixedTimeStep = false;
    bool paused = false;
    int pauseHolds = 0; // engaged PauseHolds

    bool GameTimeHeld() const { return paused || pauseHolds > 0; }
};

} // namespace Engine
