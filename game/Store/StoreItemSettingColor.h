#pragma once
// StoreItemSettingColor: a colour skin of the store (`"type": "StoreItemSettingColor"`): the item
// record plus the material the members wear with it (a `material:` id, shared through the art
// library, so every member of one colour draws in one batch).
#include "engine/render/ArtLibrary.h"
#include "engine/render/Material.h"
#include "game/Store/StoreItemSettings.h"

#include <memory>

namespace Modules::Store {

class StoreItemSettingColor : public StoreItemSettings {
public:
    /// The material of this colour; null when the record names none.
    const std::shared_ptr<Engine::Material>& Material() const { return _material; }

    static void Reflect(Engine::TypeBuilder<StoreItemSettingColor>& type) {
        ReflectFields(type);
        type.Field("_material", &StoreItemSettingColor::_material);
    }

private:
    std::shared_ptr<Engine::Material> _material;
};

} // namespace Modules::Store
