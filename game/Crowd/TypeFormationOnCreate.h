#pragma once
// TypeFormationOnCreate: the layout a crowd's spawner uses when a crowd is sized at once
// (HumanCreator::AddHumansFormation). PYRAMID has no start layout and creates nothing.
#include "engine/core/EnumNames.h"

#include <cstdint>

namespace Tavrel {

enum class TypeFormationOnCreate : int32_t {
    HEXAGON = 0,
    LINE = 1,
    PYRAMID = 2,
    TOWER = 3,
};

} // namespace Tavrel

VORNLY_ENUM_NAMES(Tavrel::TypeFormationOnCreate, {"HEXAGON", Tavrel::TypeFormationOnCreate::HEXAGON},
                  {"LINE", Tavrel::TypeFormationOnCreate::LINE},
                  {"PYRAMID", Tavrel::TypeFormationOnCreate::PYRAMID},
                  {"TOWER", Tavrel::TypeFormationOnCreate::TOWER});
