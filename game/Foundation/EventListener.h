#pragma once
// EventListener: one handler of an event on the bus, bound to its target component.
//
// Build one with the handler and its target, for every subscribe and every unsubscribe:
//
//     EventManager::StartListening(GameEventType::WIN, EventListener::Of<&Crowd::OnWin>(this));
//     EventManager::StopListening(GameEventType::WIN, EventListener::Of<&Crowd::OnWin>(this));
//
// Two listeners are equal when they name the same target and the same handler, even if built
// separately, so the second call removes what the first added. A listener whose target was
// destroyed is skipped. Handlers take the event's argument: void OnWin(const EventArg& data).
#include "engine/core/Callback.h"
#include "game/Foundation/EventArg.h"

namespace Tavrel {

using EventListener = Engine::Listener<const EventArg&>;

} // namespace Tavrel
