/*
 * Makes the mesh animation record known to an asset database under its type name.
 */
#include "engine/render/AssetMeshAnimation.h"

namespace Engine {

void AssetMeshAnimation::Register(AssetDatabase& assets) {
    RegisterReflectedData<AssetMeshAnimation>(assets, "AssetMeshAnimation");
}

} // namespace Engine
