#pragma once
// TypeWin: how the level being played ends when it is won — the stair finale or the boss fight.
// The finale that runs first sets GameManager::WinType; the win's analytics event follows it.
#include "engine/core/EnumNames.h"

#include <cstdint>

namespace Tavrel {

enum class TypeWin : int32_t {
    STAIRS = 0, // the stair finale
    BOSS = 1,   // the boss fight
};

} // namespace Tavrel

VORNLY_ENUM_NAMES(Tavrel::TypeWin, {"STAIRS", Tavrel::TypeWin::STAIRS}, {"BOSS", Tavrel::TypeWin::BOSS});
