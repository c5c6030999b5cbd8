#pragma once
// LoopType: how a SimpleTransformer runs over its travel: once from start to end, back and forth,
// or from start to end again and again. Stored as a 32-bit number or by name in data.
#include "engine/core/EnumNames.h"

#include <cstdint>

namespace Tavrel {

enum class LoopType : int32_t {
    Once = 0,
    PingPong = 1,
    Repeat = 2,
};

} // namespace Tavrel

VORNLY_ENUM_NAMES(Tavrel::LoopType, {"Once", Tavrel::LoopType::Once},
                  {"PingPong", Tavrel::LoopType::PingPong}, {"Repeat", Tavrel::LoopType::Repeat});
