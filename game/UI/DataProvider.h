#pragma once
// DataProvider: the plain bundle of arguments for a panel, given at construction in order:
//   UI::Instance()->Open(TypePanelID::WIN, DataProvider(true));
// See IDataProvider for the lookup. A value type, cheap for a few arguments. Main thread only.
#include "game/UI/IDataProvider.h"

#include <any>
#include <type_traits>
#include <utility>
#include <vector>

namespace Modules::UI {

class DataProvider final : public IDataProvider {
public:
    /// The arguments in order; strings are best given as std::string (a literal is a const char*).
    template <typename... Values>
    requires(!(std::is_same_v<std::remove_cvref_t<Values>, DataProvider> ||
               ...)) explicit DataProvider(Values&&... values) {
        _data.reserve(sizeof...(Values));
        (_data.emplace_back(std::forward<Values>(values)), ...);
    }

    int Count() const { return static_cast<int>(_data.size()); }

protected:
    const std::any* FindData(const std::type_info& type) const override;

private:
    std::vector<std::any> _data;
};

} // namespace Modules::UI
