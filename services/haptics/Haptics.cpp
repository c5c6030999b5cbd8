/*
 * Keeps the current haptics service and looks up pattern names.
 */
#include "services/haptics/Haptics.h"

namespace Services {
namespace {

Haptics* current = nullptr;

} // namespace

Haptics::Haptics() {
    // A later instance neither replaces the first nor takes its place when that one is destroyed.
    if (current == nullptr) {
        current = this;
    }
}

Haptics::~Haptics() {
    if (current == this) {
        current = nullptr;
    }
}

Haptics* Haptics::Current() {
    return current;
}

std::string_view HapticPatternName(HapticPattern pattern) {
    for (const auto& [name, value] : Engine::EnumNames<HapticPattern>::All()) {
        if (value == pattern) {
            return name;
        }
    }
    // Reached by a value outside the name table.
    return "unknown";
}

} // namespace Services
