#include "game/Foundation/EventObject.h"

#include <utility>

namespace Tavrel {

void EventObject::AddListener(EventListener listener) {
    _listeners.Add(std::move(listener));
}

void EventObject::RemoveListener(const EventListener& listener) {
    _listeners.Remove(listener);
}

// Callback::Invoke walks a snapshot of the list, which is what gives the emission rules above.
void EventObject::Invoke(const EventArg& data) const {
    _listeners.Invoke(data);
}

} // namespace Tavrel
