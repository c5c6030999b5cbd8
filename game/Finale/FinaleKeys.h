#pragma once
// FinaleKeys: the keys that tell how a level's finale went, written the same way into the bot's
// level line and the finale demos' reports (the finale checker reads them): "finale" ("boss" when
// the game manager's WinType is BOSS, else "stair"), "coins" (CashCouins), then on a stair
// "stair_members" (after the trim, 0 when none arrived) and "stair_step" (the highest, −1 for
// none), and on a boss level "boss_hp_start", "boss_hp_before" (the health this attempt began
// with, the caller's), "boss_hp_after" and "boss_equip" (the saved values). Main thread only.
#include <nlohmann/json.hpp>

#include <cstdint>

namespace Tavrel {

class EndPyramid;

class FinaleKeys {
public:
    /// Appends the keys to `line`: the stair's when `stair` is set, the boss's on a boss level.
    static void Append(nlohmann::ordered_json& line, const EndPyramid* stair, int32_t bossHpBefore);
};

} // namespace Tavrel
