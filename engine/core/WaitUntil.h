#pragma once
// WaitUntil: an awaitable for routines that suspends until a predicate holds. The predicate is
// first asked after Update of the next frame, then once per frame; it must not outlive what it reads.
#include "engine/core/Routine.h"
#include "engine/core/RoutineScheduler.h"

#include <functional>
#include <utility>

namespace Engine {

class WaitUntil {
public:
    explicit WaitUntil(std::function<bool()> predicate) : _predicate(std::move(predicate)) {}

    bool await_ready() const noexcept { return false; }
    void await_suspend(RoutinePromiseHandle handle) const {
        RoutineScheduler::Current().WaitUntil(handle.promise().Slot(), &_predicate);
    }
    void await_resume() const noexcept {}

private:
    std::function<bool()> _predicate;
};

} // namespace Engine
