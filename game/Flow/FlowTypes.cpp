#include "game/Flow/FlowTypes.h"

#include "engine/core/TypeRegistry.h"
#include "game/Flow/GameTimeManager.h"

namespace Tavrel {

void RegisterFlowTypes() {
    Engine::TypeRegistry::RegisterComponent<GameTimeManager>("GameTimeManager");
}

} // namespace Tavrel
