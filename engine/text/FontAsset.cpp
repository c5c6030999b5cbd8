/*
 * Makes FontAsset records loadable by handing the type to the reflected-data loader.
 */
#include "engine/text/FontAsset.h"

#include "engine/assets/ReflectedData.h"

namespace Engine {

void FontAsset::Register(AssetDatabase& assets) {
    RegisterReflectedData<FontAsset>(assets, "FontAsset");
}

} // namespace Engine
