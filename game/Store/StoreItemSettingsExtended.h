#pragma once
// StoreItemSettingsExtended: a body skin of the store (`"type": "StoreItemSettingsExtended"`):
// the item record plus the mesh-swap clips the members wear with it. Prize pictures come with the
// prize screen.
#include "engine/assets/ReflectedData.h"
#include "engine/render/AssetMeshAnimation.h"
#include "game/Store/StoreItemSettings.h"

namespace Modules::Store {

class StoreItemSettingsExtended : public StoreItemSettings {
public:
    /// The clips of this body; null when the record names none.
    const Engine::AssetMeshAnimation* AssetMeshAnimation() const { return _assetMeshAnimation.Get(); }

    static void Reflect(Engine::TypeBuilder<StoreItemSettingsExtended>& type) {
        ReflectFields(type);
        type.Field("_assetMeshAnimation", &StoreItemSettingsExtended::_assetMeshAnimation);
    }

private:
    Engine::DataRef<Engine::AssetMeshAnimation> _assetMeshAnimation;
};

} // namespace Modules::Store
