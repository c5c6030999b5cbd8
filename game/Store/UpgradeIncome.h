#pragma once
// UpgradeIncome: the income upgrade. Every coin amount a level awards (a stair step, the boss's
// results) passes through ApplayUpgradeIncome before it becomes the level's coins. The upgrade's
// button (price, purchase, the rewarded-video offer) sits on top of this with the start panel's
// upgrades.
#include <cstdint>

namespace Tavrel {

class UpgradeIncome {
public:
    /// The coins a level awards for `sourceMoney` after the income upgrade: the integer part,
    /// truncated toward zero, of sourceMoney × 0.1 × (LevelUpgradeIncome − 1) + sourceMoney, in
    /// single precision in that order. Level 1 leaves the amount unchanged; each further level adds
    /// 10 % of it (level 11 doubles it). Out-of-range results saturate at the int limits.
    static int32_t ApplayUpgradeIncome(int32_t sourceMoney);
};

} // namespace Tavrel
