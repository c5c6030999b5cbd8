#include "game/GameTypes.h"

#include "game/Flow/FlowTypes.h"
#include "game/Foundation/FoundationTypes.h"
#include "game/UI/UITypes.h"

namespace Tavrel {

void RegisterGameTypes(Engine::AssetDatabase& assets) {
    (void)assets; // data records register here as they arrive
    RegisterFoundationTypes();
    RegisterFlowTypes();
    Modules::UI::RegisterUITypes();
}

} // namespace Tavrel
