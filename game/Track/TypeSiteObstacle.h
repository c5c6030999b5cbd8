#pragma once
// TypeSiteObstacle: the side of the track where an obstacle's danger stands at its start or its
// end. The obstacle choice only compares two of them for equality (an obstacle whose start stands
// where the previous one ended is rerolled); NULL means the whole width. Stored as a 32-bit number
// (NULL 0, LEFT 1, CENTER 2, RIGHT 4) or by name in data.
#include "engine/core/EnumNames.h"

#include <cstdint>

namespace Tavrel {

enum class TypeSiteObstacle : int32_t {
    NULL_SITE = 0, // the whole width ("NULL" in data)
    LEFT = 1,
    CENTER = 2,
    RIGHT = 4,
};

} // namespace Tavrel

VORNLY_ENUM_NAMES(Tavrel::TypeSiteObstacle, {"NULL", Tavrel::TypeSiteObstacle::NULL_SITE},
                  {"LEFT", Tavrel::TypeSiteObstacle::LEFT}, {"CENTER", Tavrel::TypeSiteObstacle::CENTER},
                  {"RIGHT", Tavrel::TypeSiteObstacle::RIGHT});
