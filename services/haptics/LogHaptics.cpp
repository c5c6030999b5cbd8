/*
 * Writes each pattern's name to the log in place of a vibration.
 */
#include "services/haptics/LogHaptics.h"

#include "engine/core/Log.h"

namespace Services {

void LogHaptics::Play(HapticPattern pattern) {
    Engine::Log::Info("haptics: {}", HapticPatternName(pattern));
}

} // namespace Services
