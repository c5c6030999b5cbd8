#pragma once
// LogHaptics: the desktop stand-in of the haptics package. A desktop has no vibration motor, so
// each pattern is one info line in the log ("haptics: LightImpact"). Main thread only.
#include "services/haptics/Haptics.h"

namespace Services {

class LogHaptics final : public Haptics {
public:
    LogHaptics() = default;

    void Play(HapticPattern pattern) override;
};

} // namespace Services
