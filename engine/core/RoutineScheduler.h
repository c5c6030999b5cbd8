#pragma once
// RoutineScheduler: runs the routines of one World and resumes them at the frame's wait points.
//
// Resume points and their rules:
// - after each physics step (WaitForFixedUpdate): a wait resumes after the first step that began
//   after it was issued; issued inside FixedUpdate it resumes after that same step, issued in a
//   step's contact callbacks it resumes after the next step;
// - after Update (NextFrame, WaitForSeconds, WaitForSecondsRealtime, WaitUntil): never in the
//   frame the wait was issued, so WaitForSeconds(0) and NextFrame resume on the next frame;
//   WaitUntil's predicate is first asked on the next frame;
// - at the end of the frame (WaitForEndOfFrame): at the end of the frame the wait was issued in;
//   issued while that point is being processed, at the end of the next frame.
// Routines waiting on the same point resume in the order they were started. A wait is never
// resumed by the pass that is processing its own point, so nothing spins.
//
// Owned by the World; components reach it through StartRoutine and friends. Main thread only.
#include "engine/core/Routine.h"
#include "engine/core/RoutineHandle.h"

#include <coroutine>
#include <cstdint>
#include <functional>
#include <vector>

namespace Engine {

class Component;

enum class RoutineWait : uint8_t {
    None,
    NextFrame,
    Seconds,
    SecondsRealtime,
    Until,
    FixedUpdate,
    EndOfFrame,
    Routine
};

class RoutineScheduler {
public:
    RoutineScheduler();
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    /// The scheduler of the current World.
    static RoutineScheduler& Current();

    /// Takes the routine and runs it up to its first wait. The handle may already be ended.
    RoutineHandle Start(Component& owner, Routine routine);
    /// Ends the routine; a running routine ends at its next wait. Ignores ended handles.
    void Stop(RoutineHandle handle);
    /// Ends every routine of the owner (its object was deactivated or destroyed).
    void StopAllOwnedBy(Component& owner);
    bool IsRunning(RoutineHandle handle) const;
    /// Routines alive now.
    int Count() const { return _liveCount; }
    /// Routines being resumed right now (on the stack).
    int ResumeDepth() const { return _resumeDepth; }

    // Resume points, called by the Loop in frame order.
    void ResumeFixedUpdate();
    void ResumeAfterUpdate();
    void ResumeEndOfFrame();

    // Called by the awaitables from inside a routine's await_suspend.
    void WaitNextFrame(uint32_t slot);
    void WaitSeconds(uint32_t slot, float seconds, bool realtime);
    void WaitUntil(uint32_t slot, const std::function<bool()>* predicate);
    void WaitFixedUpdate(uint32_t slot);
    void WaitEndOfFrame(uint32_t slot);
    /// Starts `child` nested under `parent`; true when the parent must suspend (the child runs on).
    bool StartNested(uint32_t parent, RoutinePromiseHandle child);
    /// True when the waiter must suspend until `target` ends.
    bool WaitForRoutine(uint32_t waiter, RoutineHandle target);
    /// Called when a routine's body threw; it ends at its final suspension.
    void ReportException(uint32_t slot, const char* what);

private:
    struct Slot;
    // A waiting routine as its list sees it. The wait's timing is copied here so that a pass
    // reads the list front to back and touches a routine's slot only when it is due.
    struct Entry {
        uint32_t slot;
        uint32_t generation;
        uint64_t order;
        double deadline;
        int64_t issuedFrame;
        RoutineWait wait;
    };
    struct WaitList {
        std::vector<Entry> active;   // sorted by start order
        std::vector<Entry> incoming; // waits issued since the last pass
        size_t stale = 0;            // entries of routines that ended while waiting here
    };
    struct Clock {
        double time;
        double unscaledTime;
        int64_t frame;
        int64_t step;
    };

    uint32_t Allocate(Component& owner, RoutinePromiseHandle handle);
    void Resume(uint32_t slot);
    void Release(uint32_t slot);
    void BeginWait(uint32_t slot, RoutineWait wait, WaitList* list);
    static bool IsDue(const Entry& entry, const Clock& clock);
    bool IsEligible(const Slot& slot, const Entry& entry, const Clock& clock) const;
    void ProcessList(WaitList& list);
    void DropStale(WaitList& list);
    static void MergeIncoming(WaitList& list);
    static Clock Now();

    std::vector<Slot> _slots;
    std::vector<uint32_t> _freeSlots;
    WaitList _fixed;
    WaitList _frame;
    WaitList _endOfFrame;
    uint64_t _nextOrder = 1;
    int _liveCount = 0;
    // The pass running now, so that the routine it resumed can wait again in its own place.
    WaitList* _passList = nullptr;
    size_t* _passWrite = nullptr;
    size_t _passRead = 0;
    uint32_t _passSlot = 0;
    uint32_t _passGeneration = 0;
    int _resumeDepth = 0;
};

} // namespace Engine
