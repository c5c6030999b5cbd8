/*
 * Enters the two components behind a member's look into the type registry under their class names.
 */
#include "game/Crowd/CrowdSkinTypes.h"

#include "engine/core/TypeRegistry.h"
#include "game/Crowd/HumanMeshAnimator.h"
#include "game/Crowd/HumanSkinColor.h"

namespace Tavrel {

void RegisterCrowdSkinTypes() {
    Engine::TypeRegistry::RegisterComponent<HumanMeshAnimator>("HumanMeshAnimator");
    Engine::TypeRegistry::RegisterComponent<HumanSkinColor>("HumanSkinColor");
}

} // namespace Tavrel
