/*
 * Finds the first frame after the opening by frame number, then measures presses against its time.
 */
#include "game/UI/PressGuard.h"

#include "engine/core/Time.h"

namespace Modules::UI {

void PressGuard::Open() {
    _opened = true;
    _shown = false;
    _openedFrame = Engine::Time::FrameCount();
}

void PressGuard::Update() {
    if (_opened && !_shown && Engine::Time::FrameCount() > _openedFrame) {
        _shown = true;
        _shownAt = Engine::Time::UnscaledTimeAsDouble();
    }
}

bool PressGuard::Accepts(const Engine::PointerEventData& event) const {
    if (!_opened) {
        return true;
    }
    // With the first frame shown at 5.0 s, a press at 5.2 is refused and one at 5.4 accepted.
    return _shown && event.pressFrame > _openedFrame && event.pressTime - _shownAt >= GUARD_SECONDS;
}

} // namespace Modules::UI
