#include "game/GameTypes.h"

#include "engine/core/TypeRegistry.h"
#include "game/Flow/FlowTypes.h"
#include "game/Foundation/EventManager.h"

namespace Tavrel {

void RegisterGameTypes(Engine::AssetDatabase& assets) {
    (void)assets; // data records register here as they arrive
    Engine::TypeRegistry::RegisterComponent<EventManager>("EventManager");
    RegisterFlowTypes();
}

} // namespace Tavrel
