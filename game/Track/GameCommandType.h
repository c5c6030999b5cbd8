#pragma once
// GameCommandType: what one track object asks others to do through the command relay
// (SendGameCommand → GameCommandReceiver → GameCommandHandler). The relay only matches types: what
// a command means is up to the handlers that answer it. Stored as a 32-bit number or by name in
// data ("Activate", "Open", ...).
#include "engine/core/EnumNames.h"

#include <cstdint>
#include <string_view>

namespace Tavrel {

enum class GameCommandType : int32_t {
    None = 0,
    Activate = 1,
    Deactivate = 2,
    Open = 3,
    Close = 4,
    Spawn = 5,
    Destroy = 6,
    Start = 7,
    Stop = 8,
};

/// The type's name as data writes it ("Open"); "?" for a number no type has.
std::string_view GameCommandTypeName(GameCommandType type);

} // namespace Tavrel

VORNLY_ENUM_NAMES(Tavrel::GameCommandType, {"None", Tavrel::GameCommandType::None},
                  {"Activate", Tavrel::GameCommandType::Activate},
                  {"Deactivate", Tavrel::GameCommandType::Deactivate},
                  {"Open", Tavrel::GameCommandType::Open}, {"Close", Tavrel::GameCommandType::Close},
                  {"Spawn", Tavrel::GameCommandType::Spawn}, {"Destroy", Tavrel::GameCommandType::Destroy},
                  {"Start", Tavrel::GameCommandType::Start}, {"Stop", Tavrel::GameCommandType::Stop});
