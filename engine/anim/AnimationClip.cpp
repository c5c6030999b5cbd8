/*
 * Converts elapsed state time to clip time, holding at the end or wrapping.
 */
#include "engine/anim/AnimationClip.h"

#include <cmath>

namespace Engine {

float AnimationClip::ClipTime(double elapsed) const {
    if (elapsed <= 0.0) {
        return 0.0f;
    }
    const double period = static_cast<double>(length);
    if (!loop) {
        return static_cast<float>(std::min(elapsed, period));
    }
    // With length 2, elapsed 5 gives 1 and exactly 4 gives 0, not 2.
    return static_cast<float>(std::fmod(elapsed, period));
}

} // namespace Engine
