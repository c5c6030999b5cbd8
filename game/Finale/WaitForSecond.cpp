/*
 * Holds up a step list for whole seconds, converting the integer to the float handed to the wait.
 */
#include "game/Finale/WaitForSecond.h"

#include "engine/core/WaitForSeconds.h"

namespace Tavrel {

Engine::Routine WaitForSecond::Do(SequenceSite /*site*/) {
    co_await Engine::WaitForSeconds(static_cast<float>(_time));
}

void WaitForSecond::Reflect(Engine::TypeBuilder<WaitForSecond>& type) {
    type.Field("_time", &WaitForSecond::_time).Min(0);
}

} // namespace Tavrel
