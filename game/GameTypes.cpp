#include "game/GameTypes.h"

#include "game/Crowd/CrowdControlTypes.h"
#include "game/Crowd/CrowdTypes.h"
#include "game/Flow/FlowTypes.h"
#include "game/Foundation/FoundationTypes.h"

namespace Tavrel {

void RegisterGameTypes(Engine::AssetDatabase& assets) {
    (void)assets; // data records register here as they arrive
    RegisterFoundationTypes();
    RegisterFlowTypes();
    RegisterCrowdTypes();
    RegisterCrowdControlTypes();
}

} // namespace Tavrel
