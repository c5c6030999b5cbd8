/*
 * Fans a single start-up call out to the modules' own registration functions, in a fixed order;
 * the calls that register data records are handed the caller's asset database.
 */
#include "game/GameTypes.h"

#include "game/Camera/CameraTypes.h"
#include "game/Crowd/CrowdControlTypes.h"
#include "game/Crowd/CrowdSkinTypes.h"
#include "game/Crowd/CrowdTypes.h"
#include "game/Finale/FinaleTypes.h"
#include "game/Flow/FlowTypes.h"
#include "game/Foundation/FoundationTypes.h"
#include "game/Palette/PaletteTypes.h"
#include "game/Services/ServicesTypes.h"
#include "game/Store/StoreItemSettings.h"
#include "game/Track/TrackTypes.h"
#include "game/UI/UITypes.h"

namespace Tavrel {

void RegisterGameTypes(Engine::AssetDatabase& assets) {
    RegisterFoundationTypes();
    RegisterFlowTypes();
    RegisterServicesTypes();
    RegisterCameraTypes();
    Modules::UI::RegisterUITypes();
    RegisterFlowData(assets);
    Modules::Store::StoreItemSettings::Register(assets);
    RegisterCrowdSkinTypes();
    RegisterTrackTypes();
    // Takes the database because this one call covers both the colouring components and their
    // PalitraAsset record.
    Palitra::RegisterPaletteTypes(assets);
    RegisterCrowdTypes();
    RegisterCrowdControlTypes();
    RegisterFinaleTypes();
    // Finale, like Flow, registers in two calls, its types before its data.
    RegisterFinaleData(assets);
}

} // namespace Tavrel
