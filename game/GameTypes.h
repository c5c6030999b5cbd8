#pragma once
// Registers every reflected type of the game, once, before any data is read: components for
// templates and scenes, data records for the asset database.
namespace Engine {
class AssetDatabase;
}

namespace Tavrel {

void RegisterGameTypes(Engine::AssetDatabase& assets);

} // namespace Tavrel
