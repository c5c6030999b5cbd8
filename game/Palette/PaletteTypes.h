#pragma once
// Registers the colour themes' components and their data record (PalitraAsset).
namespace Engine {
class AssetDatabase;
}

namespace Tavrel::Palitra {

void RegisterPaletteTypes(Engine::AssetDatabase& assets);

} // namespace Tavrel::Palitra
