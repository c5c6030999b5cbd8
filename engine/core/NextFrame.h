#pragma once
// NextFrame: an awaitable for routines. Suspends until after Update of the next frame.
#include "engine/core/Routine.h"
#include "engine/core/RoutineScheduler.h"

namespace Engine {

class NextFrame {
public:
    NextFrame() = default;

    bool await_ready() const noexcept { return false; }
    void await_suspend(RoutinePromiseHandle handle) const {
        RoutineScheduler::Current().WaitNextFrame(handle.promise().Slot());
    }
    void await_resume() const noexcept {}
};

} // namespace Engine
