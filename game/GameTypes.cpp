#include "game/GameTypes.h"

#include "game/Camera/CameraTypes.h"
#include "game/Flow/FlowTypes.h"
#include "game/Foundation/FoundationTypes.h"
#include "game/Services/ServicesTypes.h"
#include "game/UI/UITypes.h"

namespace Tavrel {

void RegisterGameTypes(Engine::AssetDatabase& assets) {
    (void)assets; // data records register here as they arrive
    RegisterFoundationTypes();
    RegisterFlowTypes();
    RegisterServicesTypes();
    RegisterCameraTypes();
    Modules::UI::RegisterUITypes();
}

} // namespace Tavrel
