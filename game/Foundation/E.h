#pragma once
// E: the named event arguments. `E::NOTHING` is the empty argument that events without data
// carry ("TAP_TO_PLAY", "WIN", ...).
#include "game/Foundation/EventArg.h"

namespace Tavrel {

class E {
public:
    /// The empty argument.
    static const EventArg NOTHING;
};

} // namespace Tavrel
