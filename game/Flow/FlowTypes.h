#pragma once
// Registers the reflected types of the game flow (templates and scenes name them) and its data
// records (the tuning record, gate data, vibration presets).
namespace Engine {
class AssetDatabase;
}

namespace Tavrel {

void RegisterFlowTypes();
void RegisterFlowData(Engine::AssetDatabase& assets);

} // namespace Tavrel
