#pragma once
// VibrationConfig: one kind of haptic feedback, a designer data asset (`"type":
// "VibrationConfig"`, data:config/vibration/<kind>): the pattern and the least spacing between
// two pulses, per platform. This build plays the Android values on every platform.
//
// Vibrate() plays through the current Services::Haptics and keeps the pulses apart on the game
// clock, so slow motion slows the spacing too. The spacing clock (`allowVibroTime`) is run-time
// state of the shared record: every user of one kind of feedback shares one spacing, which is
// the point. Main thread only.
#include "engine/assets/DataAsset.h"
#include "engine/core/TypeBuilder.h"
#include "services/haptics/HapticPattern.h"

namespace Engine {
class AssetDatabase;
}

namespace Tavrel {

class VibrationConfig : public Engine::DataAsset {
public:
    Services::HapticPattern vibroTypeIos = Services::HapticPattern::LightImpact;
    Services::HapticPattern vibroTypeAndroid = Services::HapticPattern::LightImpact;
    float vibrationDelayIos = 0.1f;      // least seconds of game time between two pulses
    float vibrationDelayAndroid = 0.1f;  // least seconds of game time between two pulses
    mutable float allowVibroTime = 0.0f; // game time before which no pulse plays

    /// Plays the pattern unless vibration is switched off (Saves::VibrationSetting <= 0) or the
    /// game time is below `allowVibroTime`; then no pulse plays before `vibrationDelayAndroid`
    /// seconds of game time have passed.
    void Vibrate() const;
    /// Sets both platforms' pattern to `type` and both delays to `delay` (developer console).
    void Init(Services::HapticPattern type, float delay);

    static void Reflect(Engine::TypeBuilder<VibrationConfig>& type) {
        type.Field("vibroTypeIos", &VibrationConfig::vibroTypeIos)
            .Field("vibroTypeAndroid", &VibrationConfig::vibroTypeAndroid)
            .Field("vibrationDelayIos", &VibrationConfig::vibrationDelayIos)
            .Field("vibrationDelayAndroid", &VibrationConfig::vibrationDelayAndroid)
            .Field("allowVibroTime", &VibrationConfig::allowVibroTime);
    }

    /// Registers the record with `assets` under "VibrationConfig".
    static void Register(Engine::AssetDatabase& assets);
};

} // namespace Tavrel
