#include "game/Foundation/E.h"

namespace Tavrel {

const EventArg E::NOTHING{};

} // namespace Tavrel
