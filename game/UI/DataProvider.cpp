/*
 * Returns the first argument whose type matches exactly, so an int is not found as a long.
 */
#include "game/UI/DataProvider.h"

namespace Modules::UI {

const std::any* DataProvider::FindData(const std::type_info& type) const {
    for (const std::any& value : _data) {
        if (value.type() == type) {
            return &value;
        }
    }
    return nullptr;
}

} // namespace Modules::UI
