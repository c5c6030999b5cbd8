#pragma once
// PauseHold: one holder's claim on game time's pause. Game time stands still (Time::IsPaused)
// while any hold is engaged or Time::SetPaused(true) is set; each holder engages and releases
// only its own hold, so the player's pause menu and the application's pause, begun and ended in
// any order, leave time running exactly when neither holds. Engaging an engaged hold, or
// releasing a released one, does nothing. Destroying an engaged hold releases it. A hold engaged
// before Time::Reset (a new World) went with the reset: releasing it afterwards touches nothing.
// Main thread only.
#include <cstdint>

namespace Engine {

class PauseHold {
public:
    PauseHold() = default;
    /// A copy holds nothing (components holding one are copied by Instantiate).
    PauseHold(const PauseHold& /*other*/) {}
    PauseHold& operator=(const PauseHold&) = delete;
    ~PauseHold() { Set(false); }

    /// Engages (true) or releases (false) this hold.
    void Set(bool engaged);
    bool IsEngaged() const;

private:
    bool _engaged = false;
    uint64_t _resetSerial = 0; // Time's reset serial when it was engaged
};

} // namespace Engine
