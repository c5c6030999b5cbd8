#pragma once
// StorePage and StorePageSettings: a store catalogue (`"type": "StorePageSettings"`), its pages
// in display order, each a kind name and its items in display order. The page template comes
// with the store screens. Shared by every holder of its id; read-only after loading.
#include "engine/assets/DataAsset.h"
#include "engine/assets/ReflectedData.h"
#include "engine/core/TypeBuilder.h"
#include "game/Store/StoreItemSettings.h"

#include <string>
#include <vector>

namespace Modules::Store {

struct StorePage {
    std::string _pageType;                                  // the kind of page (selects decorations)
    std::vector<Engine::DataRef<StoreItemSettings>> _items; // in display order; a failed id reads null

    static void Reflect(Engine::TypeBuilder<StorePage>& type) {
        type.Field("_pageType", &StorePage::_pageType).Field("_items", &StorePage::_items);
    }
};

class StorePageSettings : public Engine::DataAsset {
public:
    const std::vector<StorePage>& StorePages() const { return _storePages; }

    static void Reflect(Engine::TypeBuilder<StorePageSettings>& type) {
        type.Field("_storePages", &StorePageSettings::_storePages);
    }

private:
    std::vector<StorePage> _storePages;
};

} // namespace Modules::Store
