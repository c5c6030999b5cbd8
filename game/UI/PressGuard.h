#pragma once
// PressGuard: the short moment after something opens during which it ignores presses, as phone
// games do, so that taps meant for what was there before — the second and third tap of a quick
// triple tap on the button that opened it, taps made while the frame that opened it was still
// being made — never act on it.
//
// The moment is GUARD_SECONDS of unscaled time counted from the first frame after Open(), the
// first one that starts after the opening frame was shown: a long opening frame (a level made in
// the same frame) does not shorten it, nor does the time scale. Until that frame has come, every
// press is refused; a press that began before it (on whatever was on screen then) is refused for
// good, also when it is judged again at its release. A guard never opened accepts every press.
// The owner calls Open() when it opens and Update() every frame while it is open. Main thread only.
#include "engine/ui/PointerEventData.h"

#include <cstdint>

namespace Modules::UI {

class PressGuard {
public:
    /// Seconds after the first frame on screen during which presses are ignored. Long enough for
    /// a triple tap (taps some 60 ms apart) and a frame or two of slack; short enough that a
    /// player's deliberate tap on what just appeared (a reaction takes over 0.2 s) rarely meets it.
    static constexpr double GUARD_SECONDS = 0.3;

    /// The thing opens now (this frame).
    void Open();
    /// Notes the time of the first frame after the opening; call every frame while open.
    void Update();
    /// Whether the press (its frame and unscaled time) may act.
    bool Accepts(const Engine::PointerEventData& event) const;

private:
    int64_t _openedFrame = 0;
    double _shownAt = 0.0;
    bool _opened = false;
    bool _shown = false;
};

} // namespace Modules::UI
