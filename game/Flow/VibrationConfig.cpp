/*
 * Rate-limits haptic pulses with a deadline kept in the shared record.
 */
#include "game/Flow/VibrationConfig.h"

#include "engine/assets/ReflectedData.h"
#include "engine/core/Time.h"
#include "game/Foundation/Saves.h"
#include "services/haptics/Haptics.h"

namespace Tavrel {

void VibrationConfig::Vibrate() const {
    if (Modules::Saves::Saves::VibrationSetting().Value() <= 0) {
        return;
    }
    const float now = Engine::Time::CurrentTime();
    if (now < allowVibroTime) {
        return;
    }
    // With a delay of 0.1, a pulse at 2.0 blocks calls until 2.1. The deadline moves even when no
    // haptics service exists.
    allowVibroTime = now + vibrationDelayAndroid;
    if (Services::Haptics* haptics = Services::Haptics::Current()) {
        haptics->Play(vibroTypeAndroid);
    }
}

// Leaves the running deadline alone, so a new delay counts from the next pulse.
void VibrationConfig::Init(Services::HapticPattern type, float delay) {
    vibroTypeIos = type;
    vibroTypeAndroid = type;
    vibrationDelayIos = delay;
    vibrationDelayAndroid = delay;
}

void VibrationConfig::Register(Engine::AssetDatabase& assets) {
    Engine::RegisterReflectedData<VibrationConfig>(assets, "VibrationConfig");
}

} // namespace Tavrel
