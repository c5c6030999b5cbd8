/*
 * Gathers a finale's outcome from the game manager, the stair and the saves into one JSON object.
 * The stair and boss blocks are tested separately, so a line can hold both.
 */
#include "game/Finale/FinaleKeys.h"

#include "game/Finale/EndPyramid.h"
#include "game/Flow/GameManager.h"
#include "game/Foundation/Saves.h"

#include <algorithm>

namespace Tavrel {

void FinaleKeys::Append(nlohmann::ordered_json& line, const EndPyramid* stair, int32_t bossHpBefore) {
    using Modules::Saves::Saves;
    const bool boss = GameManager::WinType() == TypeWin::BOSS;
    line["finale"] = boss ? "boss" : "stair";
    line["coins"] = GameManager::CashCouins();
    if (stair != nullptr) {
        // ArrivedMembers is −1 before an arrival and becomes 0 here, while stair_step keeps its
        // −1.
        line["stair_members"] = std::max(0, stair->ArrivedMembers());
        line["stair_step"] = stair->IndexLastStep();
    }
    if (boss) {
        line["boss_hp_start"] = Saves::StartHPBoss().Value();
        line["boss_hp_before"] = bossHpBefore;
        line["boss_hp_after"] = Saves::LastHPBoss().Value();
        line["boss_equip"] = Saves::LastBossDataEquip().Value();
    }
}

} // namespace Tavrel
