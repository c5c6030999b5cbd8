#pragma once
// FinaleTypes: registers the level finales' types (the stair, the boss arena, the scripted
// sequences) with the reflection registry, and their data assets with the asset database.

namespace Engine {
class AssetDatabase;
}

namespace Tavrel {

void RegisterFinaleTypes();
void RegisterFinaleData(Engine::AssetDatabase& assets);

} // namespace Tavrel
