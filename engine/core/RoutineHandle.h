#pragma once
// RoutineHandle: names one started routine, for StopRoutine and for awaiting it from another
// routine. Reads as not running once the routine ended, was stopped, or its owner went away.
#include <cstdint>

namespace Engine {

class RoutineHandle {
public:
    RoutineHandle() = default;
    RoutineHandle(uint32_t slot, uint32_t generation) : _slot(slot), _generation(generation) {}

    /// True while the routine has not ended.
    bool IsRunning() const;
    explicit operator bool() const { return IsRunning(); }
    bool operator==(const RoutineHandle&) const = default;

    uint32_t Slot() const { return _slot; }
    uint32_t Generation() const { return _generation; }

    // Awaiting a handle suspends until that routine ends (or is stopped); at once if it already has.
    bool await_ready() const noexcept { return !IsRunning(); }
    template <typename Promise>
    bool await_suspend(Promise handle) const {
        return SuspendUntilDone(handle.promise().Slot());
    }
    void await_resume() const noexcept {}

private:
    bool SuspendUntilDone(uint32_t waiterSlot) const;

    uint32_t _slot = 0;
    uint32_t _generation = 0;
};

} // namespace Engine
