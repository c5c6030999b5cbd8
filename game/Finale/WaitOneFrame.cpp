/*
 * Yields once, so the next step in a list starts no earlier than the following frame.
 */
#include "game/Finale/WaitOneFrame.h"

#include "engine/core/NextFrame.h"

namespace Tavrel {

Engine::Routine WaitOneFrame::Do(SequenceSite /*site*/) {
    co_await Engine::NextFrame();
}

void WaitOneFrame::Reflect(Engine::TypeBuilder<WaitOneFrame>& /*type*/) {}

} // namespace Tavrel
