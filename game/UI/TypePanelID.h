#pragma once
// TypePanelID: the ids of the game's full-screen panels, as the panel manager opens them. Data
// may name them ("WIN") or give the number (3). Ids are ints where the manager stores them
// (`_initPanelId`, the history), so a number without a name opens nothing rather than failing.
#include "engine/core/EnumNames.h"

namespace Modules::UI {

enum class TypePanelID {
    NONE = 0,
    START = 1,        // start menu before a level
    GAMEPLAY = 2,     // display while playing
    WIN = 3,          // level won; opened with a data bundle
    LOSE = 4,         // level lost
    LOSEBOSS = 5,     // boss level lost
    STORE = 6,        // skin store
    STORE_COLORS = 7, // colour store
    PRISE = 8,        // prize suitcases
    RATEUS = 9,       // rating dialog
};

} // namespace Modules::UI

VORNLY_ENUM_NAMES(Modules::UI::TypePanelID, {"NONE", Modules::UI::TypePanelID::NONE},
                  {"START", Modules::UI::TypePanelID::START},
                  {"GAMEPLAY", Modules::UI::TypePanelID::GAMEPLAY}, {"WIN", Modules::UI::TypePanelID::WIN},
                  {"LOSE", Modules::UI::TypePanelID::LOSE}, {"LOSEBOSS", Modules::UI::TypePanelID::LOSEBOSS},
                  {"STORE", Modules::UI::TypePanelID::STORE},
                  {"STORE_COLORS", Modules::UI::TypePanelID::STORE_COLORS},
                  {"PRISE", Modules::UI::TypePanelID::PRISE}, {"RATEUS", Modules::UI::TypePanelID::RATEUS});
