#pragma once
// EventObject: the listener list of one event name on the bus (owned by the EventManager).
//
// Listeners run in subscription order; the list may hold the same listener more than once, and
// then it runs once per entry. An emission works on the list as it stood when it began: listeners
// added or removed by a handler take effect from the next emission, and an emission started
// inside a handler (of this or another event) runs to completion before the outer one goes on.
// A listener whose target was destroyed, even earlier in the same emission, is skipped. An
// exception thrown by a handler leaves the emission and skips the listeners after it.
// Main thread only.
#include "engine/core/Callback.h"
#include "game/Foundation/EventArg.h"
#include "game/Foundation/EventListener.h"

namespace Tavrel {

class EventObject {
public:
    /// Appends the listener (no duplicate check).
    void AddListener(EventListener listener);
    /// Removes every entry equal to the listener; nothing happens when there is none.
    void RemoveListener(const EventListener& listener);
    /// Calls every listener of the list as it stands now with `data`.
    void Invoke(const EventArg& data) const;
    /// Entries whose targets are still alive.
    int Count() const { return _listeners.Count(); }

private:
    Engine::Callback<const EventArg&> _listeners;
};

} // namespace Tavrel
