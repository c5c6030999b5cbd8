#pragma once
// RecordingHaptics: a haptics service for tests that keeps every pattern it was asked to play.
// It is the current service while it lives.
#include "services/haptics/Haptics.h"

#include <vector>

class RecordingHaptics final : public Services::Haptics {
public:
    void Play(Services::HapticPattern pattern) override { played.push_back(pattern); }
    std::vector<Services::HapticPattern> played;
};
