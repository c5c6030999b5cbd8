#pragma once
// WaitForFixedUpdate: an awaitable for routines. Suspends until after the next physics step (see
// RoutineScheduler for the exact rule).
#include "engine/core/Routine.h"
#include "engine/core/RoutineScheduler.h"

namespace Engine {

class WaitForFixedUpdate {
public:
    WaitForFixedUpdate() = default;

    bool await_ready() const noexcept { return false; }
    void await_suspend(RoutinePromiseHandle handle) const {
        RoutineScheduler::Current().WaitFixedUpdate(handle.promise().Slot());
    }
    void await_resume() const noexcept {}
};

} // namespace Engine
