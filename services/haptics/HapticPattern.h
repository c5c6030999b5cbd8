#pragma once
// HapticPattern: the haptic patterns a phone's haptics package plays (the same names on both
// platforms; each platform maps them to its own feedback generator). Written by name in data.
#include "engine/core/EnumNames.h"

#include <cstdint>
#include <string_view>

namespace Services {

enum class HapticPattern : int32_t {
    Selection = 0,
    Success = 1,
    Warning = 2,
    Failure = 3,
    LightImpact = 4,
    MediumImpact = 5,
    HeavyImpact = 6,
    RigidImpact = 7,
    SoftImpact = 8,
};

/// The pattern's name as written in data ("LightImpact").
std::string_view HapticPatternName(HapticPattern pattern);

} // namespace Services

VORNLY_ENUM_NAMES(Services::HapticPattern, {"Selection", Services::HapticPattern::Selection},
                  {"Success", Services::HapticPattern::Success},
                  {"Warning", Services::HapticPattern::Warning},
                  {"Failure", Services::HapticPattern::Failure},
                  {"LightImpact", Services::HapticPattern::LightImpact},
                  {"MediumImpact", Services::HapticPattern::MediumImpact},
                  {"HeavyImpact", Services::HapticPattern::HeavyImpact},
                  {"RigidImpact", Services::HapticPattern::RigidImpact},
                  {"SoftImpact", Services::HapticPattern::SoftImpact});
