#pragma once
// EventManager: the event bus, the one channel through which the game's components tell each
// other that something happened. An event is a name (see GameEventType; compared exactly,
// case-sensitive) and one EventArg.
//
// There is one bus for the whole run: the first EventManager to wake registers itself and keeps
// its object across scene loads; any later one destroys its own object at once (in its Awake),
// and the registered bus stays. The bus is never unregistered: once its object is destroyed,
// Instance, StartListening and EmitEvent raise MissingEventManagerExeption and StopListening
// does nothing (components unsubscribe while the game shuts down).
//
// Components subscribe in OnEnable and unsubscribe in OnDisable with freshly built, equal
// listeners (see EventListener). Emission rules are those of EventObject: listeners run
// synchronously, in subscription order, over the list as it stood when the emission began.
// All operations are static. Main thread only.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/Foundation/E.h"
#include "game/Foundation/EventArg.h"
#include "game/Foundation/EventListener.h"
#include "game/Foundation/EventObject.h"

#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace Tavrel {

class EventManager final : public Engine::Component {
public:
    /// The registered bus. Raises MissingEventManagerExeption when there is none or it was destroyed.
    static EventManager& Instance();

    /// Appends the listener to the event's list (a listener added twice runs twice).
    /// Raises MissingEventManagerExeption when there is no bus.
    static void StartListening(std::string_view eventName, EventListener listener);
    /// Removes every entry equal to the listener. Silent when there is no bus, no list for the
    /// name, or no such entry.
    static void StopListening(std::string_view eventName, const EventListener& listener);
    /// Calls the event's listeners with `data` before returning; nothing happens when nobody ever
    /// subscribed to the name. Raises MissingEventManagerExeption when there is no bus.
    static void EmitEvent(std::string_view eventName, const EventArg& data = E::NOTHING);

    /// Registers the first bus; a later one destroys its own object immediately.
    void Awake() override;

private:
    static Engine::Ref<EventManager> _instance;

    // Entries are added on first subscription and never removed. A node-based map: a handler
    // that subscribes to a new name while another list is being emitted moves nothing.
    std::map<std::string, EventObject, std::less<>> _events;
};

} // namespace Tavrel
