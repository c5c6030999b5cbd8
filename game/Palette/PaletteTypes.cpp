/*
 * Makes the palette code known to the engine along two routes: the theme record goes to the asset
 * database, and the components go to the global type registry.
 */
#include "game/Palette/PaletteTypes.h"

#include "engine/core/TypeRegistry.h"
#include "game/Palette/CameraColors.h"
#include "game/Palette/Coloring.h"
#include "game/Palette/ColoringEnv.h"
#include "game/Palette/ColoringImg.h"
#include "game/Palette/ColoringParticleSystem.h"
#include "game/Palette/ColoringText.h"
#include "game/Palette/ColoringTextColor.h"
#include "game/Palette/PalitraAsset.h"
#include "game/Palette/PalitraManager.h"
#include "game/Palette/RandomizeMaterial.h"
#include "game/Palette/UVTransform.h"

namespace Tavrel::Palitra {

void RegisterPaletteTypes(Engine::AssetDatabase& assets) {
    PalitraAsset::Register(assets);
    // The registered names are plain strings without the namespace, so renaming a class in C++
    // does not change the name it is registered under.
    Engine::TypeRegistry::RegisterComponent<PalitraManager>("PalitraManager");
    Engine::TypeRegistry::RegisterComponent<Coloring>("Coloring");
    Engine::TypeRegistry::RegisterComponent<ColoringImg>("ColoringImg");
    Engine::TypeRegistry::RegisterComponent<ColoringText>("ColoringText");
    Engine::TypeRegistry::RegisterComponent<ColoringTextColor>("ColoringTextColor");
    Engine::TypeRegistry::RegisterComponent<ColoringEnv>("ColoringEnv");
    Engine::TypeRegistry::RegisterComponent<ColoringParticleSystem>("ColoringParticleSystem");
    Engine::TypeRegistry::RegisterComponent<CameraColors>("CameraColors");
    Engine::TypeRegistry::RegisterComponent<RandomizeMaterial>("RandomizeMaterial");
    // Nothing here gathers types by itself, so a new palette component needs its own line in this
    // list.
    Engine::TypeRegistry::RegisterComponent<UVTransform>("UVTransform");
}

} // namespace Tavrel::Palitra
