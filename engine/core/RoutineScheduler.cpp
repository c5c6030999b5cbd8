/*
 * Drives coroutines whose state sits in a vector of slots, addressed by index and checked by
 * generation. Start fills a slot and resumes the routine; while it runs, its awaitables reach
 * BeginWait, which queues an entry on the list of a wait point. ProcessList later walks that list
 * and resumes what is due. A routine that finishes or is stopped goes through Release, which frees
 * the slot, destroys the frame and resumes a routine waiting for it. Resuming and destroying run
 * outside code that may start or stop routines, so slots must be looked up again by index
 * afterwards.
 */
#include "engine/core/RoutineScheduler.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

#include <algorithm>
#include <cassert>
#include <exception>
#include <iterator>

namespace Engine {
namespace {

RoutineScheduler* currentScheduler = nullptr;

} // namespace

// State of one routine. Links to other routines are slot indices, not pointers, because the vector
// may move its elements when it grows; 0 means no link.
struct RoutineScheduler::Slot {
    RoutinePromiseHandle handle;
    Component* owner = nullptr; // valid while the slot is in use: owners stop their routines first
    // Start number, never reused by a later routine. Lists sort by it because slot indices are
    // recycled and say nothing about age.
    uint64_t order = 0;
    uint32_t generation = 0;
    RoutineWait wait = RoutineWait::None;
    double deadline = 0.0;
    int64_t issuedFrame = 0;
    int64_t issuedStep = 0;
    const std::function<bool()>* predicate = nullptr;
    WaitList* list = nullptr; // the list holding this routine's wait entry, if any
    uint32_t waiter = 0;      // routine suspended until this one ends
    uint32_t awaited = 0;     // routine this one is suspended on
    uint32_t nextOfOwner = 0;
    uint32_t prevOfOwner = 0;
    bool nested = false; // started by awaiting a Routine: ends with its waiter
    bool inUse = false;
    bool running = false;
    // Set when a stop meets a routine that is on the call stack; Resume releases it once control
    // returns.
    bool stopRequested = false;
    // Set when release is decided, so that neither a pass nor an ending awaited routine resumes it
    // meanwhile.
    bool stopping = false;
};

RoutineScheduler::RoutineScheduler() {
    _slots.resize(1); // slot 0 means "none"
    _slots.reserve(256);
    currentScheduler = this;
}

RoutineScheduler::~RoutineScheduler() {
    for (uint32_t i = 1; i < _slots.size(); ++i) {
        if (_slots[i].inUse && _slots[i].handle) {
            _slots[i].handle.destroy();
            _slots[i].inUse = false;
        }
    }
    // A newer scheduler may have registered itself since, and its registration must survive this
    // destructor.
    if (currentScheduler == this) {
        currentScheduler = nullptr;
    }
}

RoutineScheduler& RoutineScheduler::Current() {
    assert(currentScheduler != nullptr && "no World exists");
    return *currentScheduler;
}

uint32_t RoutineScheduler::Allocate(Component& owner, RoutinePromiseHandle handle) {
    uint32_t index = 0;
    if (!_freeSlots.empty()) {
        index = _freeSlots.back();
        _freeSlots.pop_back();
    } else {
        index = static_cast<uint32_t>(_slots.size());
        _slots.emplace_back();
    }
    Slot& slot = _slots[index];
    // Skips 0 on wrap-around, so a slot in use never has the generation of a default handle. A new
    // slot starts at 1, Release makes it 2 and the next use 3, so handles to the first use no
    // longer match.
    const uint32_t generation = slot.generation + 1 == 0 ? 1 : slot.generation + 1;
    slot = Slot{};
    slot.generation = generation;
    slot.handle = handle;
    slot.owner = &owner;
    slot.order = _nextOrder++;
    slot.inUse = true;
    handle.promise().Bind(index);

    // Pushes the slot at the front of the owner's doubly linked list, which lets Release unlink it
    // without a search.
    slot.nextOfOwner = owner._routineHead;
    if (owner._routineHead != 0) {
        _slots[owner._routineHead].prevOfOwner = index;
    }
    owner._routineHead = index;
    ++_liveCount;
    return index;
}

RoutineHandle RoutineScheduler::Start(Component& owner, Routine routine) {
    RoutinePromiseHandle handle = routine.Release();
    if (!handle) {
        return {};
    }
    if (!owner.IsAlive() || !owner.GetGameObject().IsActiveInHierarchy()) {
        Log::Warning("Routine not started: '{}' is inactive or destroyed", owner.GetGameObject().GetName());
        // Release took the frame out of the Routine object, so the refusal has to destroy it here.
        handle.destroy();
        return {};
    }
    const uint32_t index = Allocate(owner, handle);
    // Built before Resume, because the routine may end during its first run and change the slot's
    // generation. The caller then gets a handle that reads as not running.
    const RoutineHandle result(index, _slots[index].generation);
    Resume(index);
    return result;
}

void RoutineScheduler::Resume(uint32_t index) {
    _slots[index].running = true;
    _slots[index].wait = RoutineWait::None;
    const RoutinePromiseHandle handle = _slots[index].handle;
    ++_resumeDepth;
    handle.resume(); // may start routines and so grow _slots: re-read by index below
    --_resumeDepth;
    Slot& slot = _slots[index];
    slot.running = false;
    // The frame can be destroyed only now that it is suspended. This covers a routine that reached
    // its end as well as one stopped during its own run.
    if (handle.done() || slot.stopRequested) {
        Release(index);
    }
}

void RoutineScheduler::Release(uint32_t index) {
    Slot& slot = _slots[index];
    if (!slot.inUse) {
        return;
    }
    // Copied out because the slot is cleared below, and the frame's destructors may start a
    // routine that reuses it.
    const RoutinePromiseHandle handle = slot.handle;
    const uint32_t waiter = slot.waiter;
    const uint32_t awaited = slot.awaited;
    Component* owner = slot.owner;

    if (slot.prevOfOwner != 0) {
        _slots[slot.prevOfOwner].nextOfOwner = slot.nextOfOwner;
    } else {
        owner->_routineHead = slot.nextOfOwner;
    }
    if (slot.nextOfOwner != 0) {
        _slots[slot.nextOfOwner].prevOfOwner = slot.prevOfOwner;
    }
    if (slot.list != nullptr) {
        // The entry stays in its list, since searching for it would be slow; it is recognised
        // later by its old generation and only counted here.
        ++slot.list->stale;
    }
    const uint32_t generation = slot.generation;
    slot = Slot{};
    slot.generation = generation + 1 == 0 ? 1 : generation + 1;
    _freeSlots.push_back(index);
    --_liveCount;

    // Cuts the link to the awaited routine, so that its end does not try to resume this one. A
    // nested child ends along with its waiter, while a routine awaited through a handle carries
    // on.
    if (awaited != 0 && _slots[awaited].inUse && _slots[awaited].waiter == index) {
        _slots[awaited].waiter = 0;
        if (_slots[awaited].nested && !_slots[awaited].stopping) {
            Slot& child = _slots[awaited];
            if (child.running) {
                // The child is further up the call stack, so its frame cannot be destroyed yet;
                // its own Resume does that.
                child.stopRequested = true;
            } else {
                child.stopping = true;
                Release(awaited);
            }
        }
    }

    // The slot is already free, so anything the frame's destructors do sees this routine ended.
    handle.destroy();

    if (waiter != 0 && _slots[waiter].inUse && _slots[waiter].awaited == index) {
        Slot& waiting = _slots[waiter];
        waiting.awaited = 0;
        // A waiter still marked running is inside StartNested, its child having ended at once. It
        // continues by the return value there, and resuming it here would re-enter a coroutine
        // that is not suspended.
        if (!waiting.running && !waiting.stopping && !waiting.stopRequested &&
            waiting.wait == RoutineWait::Routine) {
            Resume(waiter);
        }
    }
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    if (!IsRunning(handle)) {
        return;
    }
    Slot& slot = _slots[handle.Slot()];
    if (slot.stopping) {
        return;
    }
    if (slot.running) {
        slot.stopRequested = true;
        return;
    }
    slot.stopping = true;
    Release(handle.Slot());
}

void RoutineScheduler::StopAllOwnedBy(Component& owner) {
    // Marks the whole list before releasing anything. If A waits for B and both belong to this
    // owner, B's release would otherwise resume A in the middle of the teardown.
    for (uint32_t i = owner._routineHead; i != 0; i = _slots[i].nextOfOwner) {
        if (_slots[i].running) {
            _slots[i].stopRequested = true;
        } else {
            _slots[i].stopping = true;
        }
    }
    // Releasing may run arbitrary destructors, so look the list up afresh after each one.
    while (true) {
        uint32_t pick = 0;
        for (uint32_t i = owner._routineHead; i != 0; i = _slots[i].nextOfOwner) {
            if (!_slots[i].running) {
                pick = i;
                break;
            }
        }
        // What is left is running and flagged; those routines unlink themselves when their Resume
        // returns.
        if (pick == 0) {
            return;
        }
        _slots[pick].stopping = true;
        Release(pick);
    }
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
    const uint32_t index = handle.Slot();
    return index != 0 && index < _slots.size() && _slots[index].inUse &&
           _slots[index].generation == handle.Generation();
}

void RoutineScheduler::BeginWait(uint32_t index, RoutineWait wait, WaitList* list) {
    Slot& slot = _slots[index];
    slot.wait = wait;
    slot.issuedFrame = Time::FrameCount();
    slot.issuedStep = Time::FixedStepCount();
    // A routine with a pending stop gets no entry: it suspends here and Resume releases it
    // straight away.
    if (slot.stopRequested || list == nullptr) {
        return;
    }
    slot.list = list;
    const Entry entry{index, slot.generation, slot.order, slot.deadline, slot.issuedFrame, wait};
    // Writing in place is possible because the resumed entry was taken out, leaving a gap. With
    // read at 3 and write at 2, the entry goes to index 2 and the pass goes on at 4. The
    // generation check rules out a new routine that took over the slot during the resume.
    if (list == _passList && index == _passSlot && slot.generation == _passGeneration &&
        *_passWrite <= _passRead) {
        // The routine that this pass just resumed waits here again: its entry takes the place
        // behind the read cursor, which keeps the list sorted without a merge and out of reach
        // of the pass running now.
        list->active[(*_passWrite)++] = entry;
        _passSlot = 0;
        return;
    }
    list->incoming.push_back(entry);
}

void RoutineScheduler::WaitNextFrame(uint32_t slot) {
    BeginWait(slot, RoutineWait::NextFrame, &_frame);
}

void RoutineScheduler::WaitSeconds(uint32_t slot, float seconds, bool realtime) {
    const double now = realtime ? Time::UnscaledTimeAsDouble() : Time::CurrentTimeAsDouble();
    // Must be set before BeginWait, which copies the deadline into the entry that IsDue reads.
    _slots[slot].deadline = now + static_cast<double>(seconds);
    BeginWait(slot, realtime ? RoutineWait::SecondsRealtime : RoutineWait::Seconds, &_frame);
}

void RoutineScheduler::WaitUntil(uint32_t slot, const std::function<bool()>* predicate) {
    // Only the pointer is kept, so the function object has to outlive the wait.
    _slots[slot].predicate = predicate;
    BeginWait(slot, RoutineWait::Until, &_frame);
}

void RoutineScheduler::WaitFixedUpdate(uint32_t slot) {
    BeginWait(slot, RoutineWait::FixedUpdate, &_fixed);
}

void RoutineScheduler::WaitEndOfFrame(uint32_t slot) {
    BeginWait(slot, RoutineWait::EndOfFrame, &_endOfFrame);
}

bool RoutineScheduler::StartNested(uint32_t parent, RoutinePromiseHandle child) {
    Component& owner = *_slots[parent].owner;
    const uint32_t index = Allocate(owner, child);
    _slots[index].nested = true;
    _slots[index].waiter = parent;
    // Both links must stand before Resume, because a child that ends at once clears awaited
    // through Release, and the return value is read from that.
    _slots[parent].awaited = index;
    _slots[parent].wait = RoutineWait::Routine;
    Resume(index);
    // The child may have returned at once: then the parent goes straight on.
    return _slots[parent].awaited != 0 || _slots[parent].stopRequested;
}

bool RoutineScheduler::WaitForRoutine(uint32_t waiter, RoutineHandle target) {
    if (!IsRunning(target)) {
        return false;
    }
    if (target.Slot() == waiter) {
        Log::Warning("A routine cannot wait for itself");
        return false;
    }
    Slot& awaited = _slots[target.Slot()];
    // A slot has room for one waiter; accepting a second would overwrite the first, which would
    // then never be resumed.
    if (awaited.waiter != 0) {
        Log::Warning("Another routine is already waiting for this routine; not waiting");
        return false;
    }
    awaited.waiter = waiter;
    _slots[waiter].awaited = target.Slot();
    _slots[waiter].wait = RoutineWait::Routine;
    return true;
}

void RoutineScheduler::ReportException(uint32_t slot, const char* what) {
    const char* owner = "?";
    if (slot < _slots.size() && _slots[slot].inUse && _slots[slot].owner != nullptr) {
        owner = _slots[slot].owner->GetGameObject().GetName().c_str();
    }
    Log::Error("Routine on '{}' ended by an exception: {}", owner, what);
}

void RoutineScheduler::MergeIncoming(WaitList& list) {
    if (list.incoming.empty()) {
        return;
    }
    auto byOrder = [](const Entry& a, const Entry& b) { return a.order < b.order; };
    // Waits are often issued in start order already, and the check then spares the sort.
    if (!std::is_sorted(list.incoming.begin(), list.incoming.end(), byOrder)) {
        std::sort(list.incoming.begin(), list.incoming.end(), byOrder);
    }
    if (list.active.empty()) {
        list.active.swap(list.incoming);
        return;
    }
    if (byOrder(list.active.back(), list.incoming.front())) {
        list.active.insert(list.active.end(), list.incoming.begin(), list.incoming.end());
    } else {
        // Merge from the back into the grown active list: no temporary buffer, so no allocation
        // once the lists have reached their working size.
        const size_t activeCount = list.active.size();
        // With active orders 2, 5, 9 and incoming 4, 7, the list grows to five and is filled from
        // the end with 9, 7, 5, 4. The 2 is already in place, so the loop may stop once incoming
        // is used up.
        list.active.resize(activeCount + list.incoming.size());
        auto out = list.active.rbegin();
        auto a = list.active.rbegin() + static_cast<std::ptrdiff_t>(list.incoming.size());
        const auto aEnd = list.active.rend();
        auto b = list.incoming.rbegin();
        const auto bEnd = list.incoming.rend();
        while (b != bEnd) {
            if (a != aEnd && byOrder(*b, *a)) {
                *out++ = *a++;
            } else {
                *out++ = *b++;
            }
        }
    }
    list.incoming.clear();
}

RoutineScheduler::Clock RoutineScheduler::Now() {
    return {Time::CurrentTimeAsDouble(), Time::UnscaledTimeAsDouble(), Time::FrameCount(),
            Time::FixedStepCount()};
}

bool RoutineScheduler::IsDue(const Entry& entry, const Clock& clock) {
    switch (entry.wait) {
    case RoutineWait::Seconds:
        // The frame test holds back a zero wait: issued in frame 10 its deadline has already
        // passed, yet it is due only from frame 11.
        return entry.issuedFrame < clock.frame && clock.time >= entry.deadline;
    case RoutineWait::SecondsRealtime:
        return entry.issuedFrame < clock.frame && clock.unscaledTime >= entry.deadline;
    case RoutineWait::NextFrame:
    case RoutineWait::Until:
        return entry.issuedFrame < clock.frame;
    default:
        return true; // decided on the slot
    }
}

bool RoutineScheduler::IsEligible(const Slot& slot, const Entry& entry, const Clock& clock) const {
    switch (slot.wait) {
    case RoutineWait::Until:
        try {
            return slot.predicate == nullptr || (*slot.predicate)();
        } catch (const std::exception& error) {
            // A throwing predicate ends the wait instead of being asked, and logged, again in each
            // later pass.
            Log::Error("WaitUntil predicate threw: {}", error.what());
            return true;
        }
    case RoutineWait::FixedUpdate:
        // A wait issued at step count 7 is passed over until the count reaches 8.
        return slot.issuedStep < clock.step;
    case RoutineWait::NextFrame:
    case RoutineWait::Seconds:
    case RoutineWait::SecondsRealtime:
    case RoutineWait::EndOfFrame:
        return IsDue(entry, clock);
    case RoutineWait::None:
    case RoutineWait::Routine:
        return false;
    }
    return false;
}

void RoutineScheduler::DropStale(WaitList& list) {
    size_t write = 0;
    for (const Entry& entry : list.active) {
        const Slot& slot = _slots[entry.slot];
        if (slot.inUse && slot.generation == entry.generation) {
            list.active[write++] = entry;
        }
    }
    list.active.resize(write);
    list.stale = 0;
}

void RoutineScheduler::ProcessList(WaitList& list) {
    // Comes first because stale also counts entries that are still in incoming.
    MergeIncoming(list);
    // Entries of ended routines are dropped when they come due; a list where they pile up (long
    // waits stopped early) is swept in one go.
    if (list.stale > 64 && list.stale > list.active.size() / 2) {
        // With 200 active entries, 101 stale ones start the sweep and 100 do not.
        DropStale(list);
    }
    const Clock clock = Now();
    std::vector<Entry>& active = list.active;
    size_t write = 0;
    // A resumed routine could cause another pass to run inside this one. The outer pass's cursor
    // is saved and put back, as _passWrite points to a local variable of its own call.
    WaitList* const outerList = _passList;
    size_t* const outerWrite = _passWrite;
    const size_t outerRead = _passRead;
    _passList = &list;
    _passWrite = &write;
    for (size_t read = 0; read < active.size(); ++read) {
        const Entry entry = active[read];
        if (!IsDue(entry, clock)) {
            // Kept without a look at the slot, so a stale entry with a distant deadline stays
            // until it is due or swept.
            active[write++] = entry;
            continue;
        }
        Slot& slot = _slots[entry.slot];
        if (!slot.inUse || slot.generation != entry.generation || slot.list != &list) {
            if (list.stale > 0) {
                --list.stale;
            }
            continue; // ended or moved on: drop the entry
        }
        if (slot.stopping || slot.stopRequested) {
            continue;
        }
        if (!IsEligible(slot, entry, clock)) {
            active[write++] = entry;
            continue;
        }
        slot.list = nullptr;
        _passRead = read;
        _passSlot = entry.slot;
        _passGeneration = entry.generation;
        Resume(entry.slot); // other new waits go to list.incoming, never into this pass
        _passSlot = 0;
    }
    active.resize(write);
    _passList = outerList;
    _passWrite = outerWrite;
    _passRead = outerRead;
}

void RoutineScheduler::ResumeFixedUpdate() {
    ProcessList(_fixed);
}

void RoutineScheduler::ResumeAfterUpdate() {
    ProcessList(_frame);
}

void RoutineScheduler::ResumeEndOfFrame() {
    ProcessList(_endOfFrame);
}

// Routine and handle glue that needs the scheduler.

void Routine::promise_type::unhandled_exception() noexcept {
    try {
        // Rethrows the exception being handled, to sort it by type. The catch-all below keeps
        // other types from leaving this noexcept function, which would terminate the program.
        throw;
    } catch (const std::exception& error) {
        RoutineScheduler::Current().ReportException(_slot, error.what());
    } catch (...) {
        RoutineScheduler::Current().ReportException(_slot, "unknown exception");
    }
}

bool Routine::NestedAwaiter::await_suspend(std::coroutine_handle<promise_type> parent) {
    // Empties the awaiter's handle as it is passed on: the slot holds the frame from here, and
    // Release destroys it.
    return RoutineScheduler::Current().StartNested(parent.promise().Slot(), std::exchange(_child, nullptr));
}

bool RoutineHandle::IsRunning() const {
    // Without a scheduler each handle reads as ended, so handles may be asked when no World
    // exists.
    return currentScheduler != nullptr && currentScheduler->IsRunning(*this);
}

bool RoutineHandle::SuspendUntilDone(uint32_t waiterSlot) const {
    return RoutineScheduler::Current().WaitForRoutine(waiterSlot, *this);
}

} // namespace Engine
