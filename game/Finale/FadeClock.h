#pragma once
// FadeClock: the timing the fade steps share. A fade from `start` to `end` over `time` seconds of
// game time: each end of frame, while the timer has not passed `time`, the timer takes the frame's
// time and the value is start + (end − start) × clamp(timer / time, 0, 1); once it has passed, the
// value is `end` (the last value inside the loop is already `end`, its fraction clamped). So a
// fade of `time` seconds takes `time` plus one or two frames, and the step then waits one frame.
//
// A `time` of 0 or less is done from the start with the value `end` (never 0/0, also at time
// scale 0, where the timer would never pass 0). Plain value type.
namespace Tavrel {

class FadeClock {
public:
    FadeClock(float start, float end, float time) : _start(start), _end(end), _time(time) {}

    /// True while another frame of the fade is due.
    bool Running() const { return _time > 0.0f && _timer <= _time; }
    /// Adds a frame's time (seconds) and returns the new value.
    float Advance(float seconds) {
        _timer += seconds;
        return Value();
    }
    /// The value now: `start` before the first frame of a timed fade, `end` for an untimed one.
    float Value() const;

private:
    float _start;
    float _end;
    float _time;
    float _timer = 0.0f;
};

} // namespace Tavrel
