/*
 * Starts the subclass's end sequence as a routine on this component.
 */
#include "game/Crowd/BaseAllDestroy.h"

namespace Tavrel {

void BaseAllDestroy::AllHumanDestroy() {
    StartRoutine(DelayAllDestroy());
}

} // namespace Tavrel
