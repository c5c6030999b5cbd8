/*
 * Registers the events analytics component with the engine's type registry under a string name.
 */
#include "game/Services/ServicesTypes.h"

#include "engine/core/TypeRegistry.h"
#include "game/Services/EventsAnalytics.h"

namespace Tavrel {

void RegisterServicesTypes() {
    Engine::TypeRegistry::RegisterComponent<Analytics::EventsAnalytics>("EventsAnalytics");
}

} // namespace Tavrel
