#include "game/Finale/FinaleTypes.h"

#include "engine/core/TypeRegistry.h"
#include "game/Finale/Boss.h"
#include "game/Finale/EndPyramid.h"
#include "game/Finale/Finish.h"
#include "game/Finale/PointLookCameraStairs.h"
#include "game/Finale/StairDemo.h"
#include "game/Finale/StairStep.h"

namespace Tavrel {

void RegisterFinaleTypes() {
    using Engine::TypeRegistry;
    TypeRegistry::RegisterComponent<Boss>("Boss");
    TypeRegistry::RegisterComponent<EndPyramid>("EndPyramid");
    TypeRegistry::RegisterComponent<StairStep>("StairStep");
    TypeRegistry::RegisterComponent<PointLookCameraStairs>("PointLookCameraStairs");
    TypeRegistry::RegisterComponent<Finish>("Finish");
    TypeRegistry::RegisterComponent<StairDemo>("StairDemo");
}

} // namespace Tavrel
