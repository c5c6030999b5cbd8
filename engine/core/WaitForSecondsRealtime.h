#pragma once
// WaitForSecondsRealtime: an awaitable for routines. Suspends for a number of seconds of real (unscaled)
// time, whatever the time scale. The same object may be awaited again: each await starts its timer afresh.
#include "engine/core/Routine.h"
#include "engine/core/RoutineScheduler.h"

namespace Engine {

class WaitForSecondsRealtime {
public:
    explicit WaitForSecondsRealtime(float seconds) : _seconds(seconds) {}

    bool await_ready() const noexcept { return false; }
    void await_suspend(RoutinePromiseHandle handle) const {
        RoutineScheduler::Current().WaitSeconds(handle.promise().Slot(), _seconds, true);
    }
    void await_resume() const noexcept {}

private:
    float _seconds;
};

} // namespace Engine
