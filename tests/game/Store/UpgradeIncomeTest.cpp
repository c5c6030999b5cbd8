/*
 * Sets the stored income upgrade level in a sandbox, then checks the money UpgradeIncome returns
 * for it, from ordinary levels to the extremes of int32_t.
 */
#include "game/Store/UpgradeIncome.h"

#include "PrefsSandbox.h"
#include "game/Foundation/Saves.h"

#include <gtest/gtest.h>
#include <limits>

namespace Tavrel {
namespace {

using Modules::Saves::Saves;

TEST(UpgradeIncomeTest, AddsATenthPerLevelAndTruncates) {
    Modules::Saves::PrefsSandbox prefs;
    struct Case {
        int level;
        int32_t money;
        int32_t expected;
    };
    // Level 1 adds nothing and each level above it a tenth of the base: 25 at level 3 gives 30,
    // and 7 at level 2 gives 7.7, cut to 7.
    for (const Case& c :
         {Case{1, 25, 25}, Case{3, 25, 30}, Case{2, 7, 7}, Case{11, 40, 80}, Case{2, 0, 0}, Case{5, -10, -14},
          Case{1, std::numeric_limits<int32_t>::max(), std::numeric_limits<int32_t>::max()}}) {
        Saves::LevelUpgradeIncome().SetValue(c.level);
        EXPECT_EQ(UpgradeIncome::ApplayUpgradeIncome(c.money), c.expected)
            << c.money << " at income level " << c.level;
    }
}

TEST(UpgradeIncomeTest, ADamagedUpgradeLevelSaturatesInsteadOfOverflowing) {
    Modules::Saves::PrefsSandbox prefs;
    Saves::LevelUpgradeIncome().SetValue(std::numeric_limits<int32_t>::max());
    EXPECT_EQ(UpgradeIncome::ApplayUpgradeIncome(1000), std::numeric_limits<int32_t>::max());
    // A negative level turns the product negative, so the result stops at the lower limit.
    Saves::LevelUpgradeIncome().SetValue(std::numeric_limits<int32_t>::min());
    EXPECT_EQ(UpgradeIncome::ApplayUpgradeIncome(1000), std::numeric_limits<int32_t>::min());
}

} // namespace
} // namespace Tavrel
