#include "game/Store/UpgradeIncome.h"

#include "game/Foundation/Saves.h"

#include <cmath>
#include <limits>

namespace Tavrel {

int32_t UpgradeIncome::ApplayUpgradeIncome(int32_t sourceMoney) {
    const auto money = static_cast<float>(sourceMoney);
    const auto levels = static_cast<float>(Modules::Saves::Saves::LevelUpgradeIncome().Value()) - 1.0f;
    const float income = std::trunc(money * 0.1f * levels + money);
    // A damaged save (a huge or negative upgrade level) must not reach an out-of-range conversion.
    constexpr auto lowest = static_cast<float>(std::numeric_limits<int32_t>::min());
    constexpr float highest = 2147483520.0f; // the largest float below 2^31
    if (std::isnan(income)) {
        return 0;
    }
    if (income <= lowest) {
        return std::numeric_limits<int32_t>::min();
    }
    if (income >= highest) {
        return std::numeric_limits<int32_t>::max();
    }
    return static_cast<int32_t>(income);
}

} // namespace Tavrel
