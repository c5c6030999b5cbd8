/*
 * Registers the store's data records with the asset database, tying each C++ type to the type name
 * its data carries.
 */
#include "game/Store/StoreItemSettings.h"

#include "engine/assets/ReflectedData.h"
#include "game/Store/StoreItemSettingColor.h"
#include "game/Store/StoreItemSettingsExtended.h"
#include "game/Store/StorePageSettings.h"

namespace Modules::Store {

void StoreItemSettings::Register(Engine::AssetDatabase& assets) {
    Engine::RegisterReflectedData<StoreItemSettings>(assets, "StoreItemSettings");
    Engine::RegisterReflectedData<StoreItemSettingsExtended>(assets, "StoreItemSettingsExtended");
    Engine::RegisterReflectedData<StoreItemSettingColor>(assets, "StoreItemSettingColor");
    // The catalogue is registered beside the item records because its pages refer to items.
    Engine::RegisterReflectedData<StorePageSettings>(assets, "StorePageSettings");
}

} // namespace Modules::Store
