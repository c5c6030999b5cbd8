#pragma once
// AnimationClip: keyframed tracks and events over a length of time, played once or looped.
//
// The length is the clip's "length" in data or, when that is shorter, its last key or event time.
// A clip with no keys and no events lasts EMPTY_CLIP_LENGTH, so exit times still mean something.
// Event occurrences are counted on the state's unwrapped clock (seconds since the state began
// plus its start offset): an event at time e of a looped clip occurs at e, e + L, e + 2L, ...; of
// a once clip at e only. Immutable once loaded (shared by every animator of its controller).
#include "engine/anim/AnimationEvent.h"
#include "engine/anim/AnimationTrack.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace Engine {

struct AnimationClip {
    static constexpr float EMPTY_CLIP_LENGTH = 1.0f;
    /// Most passes of a looped clip whose events one update fires (the latest ones).
    static constexpr double MAX_PASSES = 64.0;

    std::string name;
    float length = EMPTY_CLIP_LENGTH; ///< seconds, > 0
    bool loop = false;
    std::vector<AnimationTrack> tracks;
    std::vector<AnimationEvent> events; ///< sorted by time

    /// Clip time (0..length) at `elapsed` seconds of the unwrapped state clock.
    float ClipTime(double elapsed) const;
    /// Calls `fire` for each event occurrence in the unwrapped interval: (from, to] — or [from, to]
    /// when `includeFrom` (the first update of a state, so an event at its start time fires).
    template <typename Fire>
    void ForEachEvent(double from, double to, bool includeFrom, Fire&& fire) const;
};

template <typename Fire>
void AnimationClip::ForEachEvent(double from, double to, bool includeFrom, Fire&& fire) const {
    if (events.empty() || to < from) {
        return;
    }
    const double period = static_cast<double>(length);
    // Passes of the clip the interval touches; a once clip has only pass 0. Capped, so a hostile
    // speed or offset costs a bounded number of calls per update.
    const double lastPass = loop ? std::floor(to / period) : 0.0;
    const double firstPass =
        loop ? std::max({0.0, std::floor(from / period) - 1.0, lastPass - MAX_PASSES}) : 0.0;
    const int passes = static_cast<int>(lastPass - firstPass);
    for (int i = 0; i <= passes; ++i) {
        const double pass = firstPass + i;
        for (const AnimationEvent& event : events) {
            const double at = pass * period + static_cast<double>(event.time);
            if ((at > from || (includeFrom && at == from)) && at <= to) {
                fire(event);
            }
        }
    }
}

} // namespace Engine
