#pragma once
// FinaleTypes: registers the level finales' types (the stair, the boss arena, the scripted
// sequences) with the reflection registry.

namespace Tavrel {

void RegisterFinaleTypes();

} // namespace Tavrel
