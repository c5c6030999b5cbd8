/*
 * Keeps a shared count of engaged holds in Time::State, to which each hold adds at most one.
 */
#include "engine/core/PauseHold.h"

#include "engine/core/Time.h"
#include "engine/core/TimeState.h"

namespace Engine {

bool PauseHold::IsEngaged() const {
    // A hold from before a reset reads as released, so Set(false) leaves the count alone.
    return _engaged && _resetSerial == Time::ResetSerial();
}

void PauseHold::Set(bool engaged) {
    if (engaged == IsEngaged()) {
        return;
    }
    if (engaged) {
        ++Time::Get().pauseHolds;
        _resetSerial = Time::ResetSerial();
    } else {
        --Time::Get().pauseHolds;
    }
    _engaged = engaged;
}

} // namespace Engine
