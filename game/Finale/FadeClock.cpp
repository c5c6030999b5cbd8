/*
 * Blends linearly between two values: 0 to 1 over 2 s gives 0.25 at 0.5 s.
 */
#include "game/Finale/FadeClock.h"

#include <algorithm>

namespace Tavrel {

float FadeClock::Value() const {
    if (_time <= 0.0f) {
        return _end;
    }
    return _start + (_end - _start) * std::clamp(_timer / _time, 0.0f, 1.0f);
}

} // namespace Tavrel
