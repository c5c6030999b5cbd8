/*
 * Finds a command type's name by walking the name table declared beside the enum.
 */
#include "game/Track/GameCommandType.h"

namespace Tavrel {

std::string_view GameCommandTypeName(GameCommandType type) {
    for (const auto& [name, value] : Engine::EnumNames<GameCommandType>::All()) {
        if (value == type) {
            return name;
        }
    }
    return "?";
}

} // namespace Tavrel
