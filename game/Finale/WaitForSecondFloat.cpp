/*
 * Holds up a step list for a time that may be fractional, such as 0.25 seconds, passed on
 * unchanged.
 */
#include "game/Finale/WaitForSecondFloat.h"

#include "engine/core/WaitForSeconds.h"

namespace Tavrel {

Engine::Routine WaitForSecondFloat::Do(SequenceSite /*site*/) {
    co_await Engine::WaitForSeconds(_time);
}

void WaitForSecondFloat::Reflect(Engine::TypeBuilder<WaitForSecondFloat>& type) {
    type.Field("_time", &WaitForSecondFloat::_time).Min(0.0f);
}

} // namespace Tavrel
