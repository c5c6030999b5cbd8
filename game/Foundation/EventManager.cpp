/*
 * Keeps one listener list per event name and passes an emission to the list of its name. The
 * static calls reach the shared map through _instance, which Awake sets, so the bus must wake
 * before the first subscription or emission. Only StartListening creates lists; StopListening and
 * EmitEvent look one up and do nothing without it.
 */
#include "game/Foundation/EventManager.h"

#include "engine/core/GameObject.h"
#include "game/Foundation/MissingEventManagerExeption.h"

#include <utility>

namespace Tavrel {

Engine::Ref<EventManager> EventManager::_instance;

EventManager& EventManager::Instance() {
    EventManager* instance = _instance.Get();
    if (instance == nullptr) {
        throw MissingEventManagerExeption();
    }
    return *instance;
}

void EventManager::StartListening(std::string_view eventName, EventListener listener) {
    EventManager& bus = Instance();
    auto found = bus._events.find(eventName);
    if (found == bus._events.end()) {
        // The name is copied into an owned std::string key, so the caller's view need not outlive
        // the call; find compares the view directly through std::less<>.
        found = bus._events.emplace(std::string(eventName), EventObject{}).first;
    }
    found->second.AddListener(std::move(listener));
}

void EventManager::StopListening(std::string_view eventName, const EventListener& listener) {
    EventManager* bus = _instance.Get();
    if (bus == nullptr) {
        return;
    }
    const auto found = bus->_events.find(eventName);
    if (found != bus->_events.end()) {
        found->second.RemoveListener(listener);
    }
}

void EventManager::EmitEvent(std::string_view eventName, const EventArg& data) {
    const EventManager& bus = Instance();
    const auto found = bus._events.find(eventName);
    if (found != bus._events.end()) {
        // Nothing of the bus is touched after this call: a handler may destroy the bus.
        found->second.Invoke(data);
    }
}

void EventManager::Awake() {
    if (_instance) {
        // The return must follow at once: this component goes with its object, and _instance must
        // keep the bus registered earlier.
        DestroyImmediate(&GetGameObject());
        return;
    }
    _instance = Engine::Ref<EventManager>(this);
    DontDestroyOnLoad(&GetGameObject());
    _events.clear();
}

} // namespace Tavrel
