#pragma once
// StoreItemSettings: the designer record of one store item (`"type": "StoreItemSettings"`), a
// data asset implementing IItemSettings. The skin records of the body and colour catalogues
// derive from it (StoreItemSettingsExtended, StoreItemSettingColor). Pictures belong to the store
// screens and are added with them. Shared by every holder of its id; read-only after loading.
#include "engine/assets/DataAsset.h"
#include "engine/core/TypeBuilder.h"
#include "game/Store/IItemSettings.h"

#include <cstdint>
#include <string>

namespace Engine {
class AssetDatabase;
}

namespace Modules::Store {

class StoreItemSettings : public Engine::DataAsset, public IItemSettings {
public:
    std::string_view Id() const override { return _id; }
    bool IsLocked() const override { return _isLocked; }
    int32_t VideoAdsCount() const override { return _videoAdsCount; }
    /// Price in coins.
    int32_t Price() const { return _price; }
    /// May be bought with coins.
    bool CanBeSell() const { return _canBeSell; }

    static void Reflect(Engine::TypeBuilder<StoreItemSettings>& type) { ReflectFields(type); }

    /// Registers the three item records with `assets` ("StoreItemSettings",
    /// "StoreItemSettingsExtended", "StoreItemSettingColor").
    static void Register(Engine::AssetDatabase& assets);

protected:
    /// The base fields, for the Reflect of derived records.
    template <typename T>
    static void ReflectFields(Engine::TypeBuilder<T>& type) {
        type.Field("_id", &StoreItemSettings::_id)
            .Field("_price", &StoreItemSettings::_price)
            .Field("_isLocked", &StoreItemSettings::_isLocked)
            .Field("_canBeSell", &StoreItemSettings::_canBeSell)
            .Field("_videoAdsCount", &StoreItemSettings::_videoAdsCount);
    }

private:
    std::string _id;
    int32_t _price = 0;
    bool _isLocked = false;
    bool _canBeSell = true;
    int32_t _videoAdsCount = 0;
};

} // namespace Modules::Store
