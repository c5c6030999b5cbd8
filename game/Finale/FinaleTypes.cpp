#include "game/Finale/FinaleTypes.h"

#include "engine/core/TypeRegistry.h"
#include "game/Finale/Boss.h"

namespace Tavrel {

void RegisterFinaleTypes() {
    using Engine::TypeRegistry;
    TypeRegistry::RegisterComponent<Boss>("Boss");
}

} // namespace Tavrel
