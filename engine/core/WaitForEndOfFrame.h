#pragma once
// WaitForEndOfFrame: an awaitable for routines. Suspends until the end of the current frame, after rendering
// and before the destroy queue runs (headless too).
#include "engine/core/Routine.h"
#include "engine/core/RoutineScheduler.h"

namespace Engine {

class WaitForEndOfFrame {
public:
    WaitForEndOfFrame() = default;

    bool await_ready() const noexcept { return false; }
    void await_suspend(RoutinePromiseHandle handle) const {
        RoutineScheduler::Current().WaitEndOfFrame(handle.promise().Slot());
    }
    void await_resume() const noexcept {}
};

} // namespace Engine
