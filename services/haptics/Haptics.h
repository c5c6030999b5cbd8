#pragma once
// Haptics: the haptics package as the game sees it — play one haptic pattern now.
//
// One current service per run, in the engine's style: the first Haptics made while none exists is
// the current one until it is destroyed (the executable owns a LogHaptics; tests make a recording
// double). Without a current service the game plays nothing. Main thread only.
#include "services/haptics/HapticPattern.h"

namespace Services {

class Haptics {
public:
    virtual ~Haptics();
    Haptics(const Haptics&) = delete;
    Haptics& operator=(const Haptics&) = delete;

    /// The current service, or nullptr when there is none.
    static Haptics* Current();

    /// Plays `pattern` once.
    virtual void Play(HapticPattern pattern) = 0;

protected:
    Haptics();
};

} // namespace Services
