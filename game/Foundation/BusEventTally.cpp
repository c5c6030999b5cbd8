/*
 * Keeps a running count per event name: Listen hooks one handler per known name to the bus, the
 * handlers fill the shared map, and Count and ToJson read it. Stopping leaves the counts, so a
 * later start adds to them.
 */
#include "game/Foundation/BusEventTally.h"

#include "engine/core/Ref.h"
#include "game/Foundation/EventListener.h"
#include "game/Foundation/EventManager.h"
#include "game/Foundation/GameEventType.h"

#include <nlohmann/json.hpp>

namespace Tavrel {

// The handlers capture this tally, so it must stay at its address while they listen. Two starts
// without a stop count each event twice.
void BusEventTally::Listen(Engine::Object& owner, bool start) {
    for (const std::string_view& name : GameEventType::ALL) {
        // The name's own storage tags the listener, so each name has its own.
        EventListener listener = EventListener::Tagged(Engine::Ref<Engine::Object>(&owner), name.data(),
                                                       [this, name](const EventArg& /*data*/) {
                                                           const auto found = _counts.find(name);
                                                           if (found != _counts.end()) {
                                                               ++found->second;
                                                           } else {
                                                               // First hearing stores 1; a second makes it 2.
                                                               _counts.emplace(std::string(name), 1);
                                                           }
                                                       });
        if (start) {
            EventManager::StartListening(name, std::move(listener));
        } else {
            EventManager::StopListening(name, listener);
        }
    }
}

int32_t BusEventTally::Count(std::string_view name) const {
    const auto found = _counts.find(name);
    // Looking up an unheard name adds no entry, so it stays out of the report.
    return found != _counts.end() ? found->second : 0;
}

nlohmann::json BusEventTally::ToJson() const {
    // Made an object explicitly, so an empty tally gives {} rather than null.
    nlohmann::json events = nlohmann::json::object();
    for (const auto& [name, count] : _counts) {
        events[name] = count;
    }
    return events;
}

} // namespace Tavrel
