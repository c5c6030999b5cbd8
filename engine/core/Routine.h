#pragma once
// Routine: a timed routine written as a C++20 coroutine and owned by a component.
//
//     Engine::Routine Blink() {
//         while (true) {
//             co_await Engine::WaitForSeconds(0.5f);
//             ToggleLight();
//         }
//     }
//     ...
//     StartRoutine(Blink());
//
// A Routine does nothing until a component starts it; StartRoutine then runs it up to its first
// wait inside the caller. It ends when it returns, when it is stopped, or when its owner's object
// is deactivated or destroyed (not when the component is merely disabled); ending destroys the
// coroutine frame and its locals. Awaiting another Routine runs it as a nested part of this one
// (it ends with its parent) and resumes the parent the moment it returns. An exception escaping a
// routine is logged and ends that routine.
//
// Write routines as member functions or free functions taking their inputs by value: a capturing
// lambda's captures die with the lambda object, not with the coroutine frame.
// Main thread only.
#include "engine/core/RoutineFrameAllocator.h"

#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <utility>

namespace Engine {

class RoutineScheduler;

class [[nodiscard]] Routine {
public:
    class promise_type {
    public:
        Routine get_return_object() noexcept {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() const noexcept { return {}; }
        std::suspend_always final_suspend() const noexcept { return {}; }
        void return_void() const noexcept {}
        void unhandled_exception() noexcept;

        static void* operator new(std::size_t size) { return RoutineFrameAllocator::Allocate(size); }
        static void operator delete(void* frame, std::size_t size) noexcept {
            RoutineFrameAllocator::Free(frame, size);
        }

        /// The scheduler slot that runs this routine (set when it is started).
        uint32_t Slot() const noexcept { return _slot; }
        void Bind(uint32_t slot) noexcept { _slot = slot; }

    private:
        uint32_t _slot = 0;
    };

    Routine(Routine&& other) noexcept : _handle(std::exchange(other._handle, nullptr)) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Reset();
            _handle = std::exchange(other._handle, nullptr);
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    /// Hands the coroutine over to the scheduler (StartRoutine does this).
    std::coroutine_handle<promise_type> Release() noexcept { return std::exchange(_handle, nullptr); }
    bool IsValid() const noexcept { return static_cast<bool>(_handle); }

    // Awaiting a Routine runs it nested inside the awaiting one.
    class NestedAwaiter {
    public:
        explicit NestedAwaiter(std::coroutine_handle<promise_type> child) : _child(child) {}
        NestedAwaiter(NestedAwaiter&& other) noexcept : _child(std::exchange(other._child, nullptr)) {}
        NestedAwaiter(const NestedAwaiter&) = delete;
        NestedAwaiter& operator=(const NestedAwaiter&) = delete;
        NestedAwaiter& operator=(NestedAwaiter&&) = delete;
        ~NestedAwaiter() {
            if (_child) {
                _child.destroy();
            }
        }
        bool await_ready() const noexcept { return !_child; }
        bool await_suspend(std::coroutine_handle<promise_type> parent);
        void await_resume() const noexcept {}

    private:
        std::coroutine_handle<promise_type> _child;
    };
    NestedAwaiter operator co_await() && noexcept { return NestedAwaiter(Release()); }

private:
    explicit Routine(std::coroutine_handle<promise_type> handle) noexcept : _handle(handle) {}
    void Reset() noexcept {
        if (_handle) {
            _handle.destroy();
            _handle = nullptr;
        }
    }

    std::coroutine_handle<promise_type> _handle;
};

using RoutinePromiseHandle = std::coroutine_handle<Routine::promise_type>;

} // namespace Engine
