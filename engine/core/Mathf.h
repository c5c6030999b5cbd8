#pragma once
// Mathf: the scalar helpers gameplay code reaches for every frame (lerps, clamps, angles, damping).
//
// Pure functions, callable from any thread. Angles are in degrees unless a name says otherwise.
// Interpolations clamp their fraction to [0, 1] unless their name ends in Unclamped.
#include <limits>

namespace Engine {

class Mathf {
public:
    static constexpr float PI = 3.14159265358979323846f;
    static constexpr float DEG2RAD = PI / 180.0f;
    static constexpr float RAD2DEG = 180.0f / PI;
    /// Machine epsilon of float: the gap between 1 and the next float.
    static constexpr float EPSILON = std::numeric_limits<float>::epsilon();
    static constexpr float POSITIVE_INFINITY = std::numeric_limits<float>::infinity();

    static float Clamp(float value, float min, float max) {
        return value < min ? min : (value > max ? max : value);
    }
    static int Clamp(int value, int min, int max) { return value < min ? min : (value > max ? max : value); }
    static float Clamp01(float value) { return Clamp(value, 0.0f, 1.0f); }

    /// a + (b - a) * t with t clamped to [0, 1].
    static float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
    static float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
    /// Fraction of `value` between a and b, clamped to [0, 1]; 0 when a == b.
    static float InverseLerp(float a, float b, float value);

    /// Steps `current` toward `target` by at most `maxDelta` without passing it (a negative
    /// maxDelta moves away).
    static float MoveTowards(float current, float target, float maxDelta);

    /// Critically damped spring toward `target` (Game Programming Gems 4, 1.10). `currentVelocity`
    /// is the caller's state, kept between calls. smoothTime (seconds, at least 0.0001) is roughly
    /// the time to reach the target; the change is limited to maxSpeed units per second. Never
    /// passes the target: on arrival it returns the target and sets the velocity to 0.
    /// deltaTime is required (0 leaves everything as it is); maxSpeed defaults to no limit.
    static float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime,
                            float deltaTime, float maxSpeed = POSITIVE_INFINITY);

    /// Wraps t into [0, length] (length > 0; otherwise returns 0). Repeat(-1, 3) == 2.
    static float Repeat(float t, float length);
    /// Bounces t between 0 and length: 0 → length → 0 … (length > 0; otherwise returns 0).
    static float PingPong(float t, float length);

    /// True when a and b are equal to about six significant digits (or both within 8 * EPSILON of each
    /// other).
    static bool Approximately(float a, float b);

    /// Shortest signed difference target − current in degrees, in (−180, 180].
    static float DeltaAngle(float current, float target);
    /// MoveTowards for angles: takes the shorter way round; lands exactly on `target`.
    static float MoveTowardsAngle(float current, float target, float maxDelta);
    /// Lerp for angles along the shorter way round, t clamped to [0, 1]. The result is not wrapped.
    static float LerpAngle(float a, float b, float t);

    /// 1 for values >= 0 (zero included), −1 otherwise.
    static float Sign(float value) { return value >= 0.0f ? 1.0f : -1.0f; }

    /// Nearest integer, halves to the even neighbour (2.5 → 2, 3.5 → 4, −2.5 → −2).
    /// The conversions saturate at the int range; NaN gives 0.
    static int RoundToInt(float value);
    static int FloorToInt(float value);
    static int CeilToInt(float value);
    /// Towards zero (a curve's value where the game needs a count: 2.9 → 2, −2.9 → −2).
    static int TruncToInt(float value);
};

} // namespace Engine
