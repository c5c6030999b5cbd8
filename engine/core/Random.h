#pragma once
// Random: the game's one random number generator, seedable for reproducible runs.
//
// Every random draw of the engine and the game goes through here, so one seed (the --seed of a
// headless run, or a test's InitState) replays a whole session. The sequence is the same on
// every platform and compiler: the engine is std::mt19937 (fully specified by the standard) and
// the mapping to ranges is done here with plain integer and IEEE float arithmetic, never with
// std:: distributions (their algorithms differ between standard libraries) nor with sin/cos
// (whose last bits differ between maths libraries).
//
// Rules:
// - Before any InitState the generator is in the state of InitState(DEFAULT_SEED).
// - Value() and Range(float, float) include both ends.
// - Range(int, int) excludes max; when max <= min (empty or reversed) it returns min.
// - The shape draws use rejection sampling, so they consume a varying but reproducible number of
//   raw draws.
// Main thread only.
#include "engine/core/MathTypes.h"

#include <cstdint>

namespace Engine {

class Random {
public:
    static constexpr uint32_t DEFAULT_SEED = 5489u;

    /// Restarts the sequence from `seed`.
    static void InitState(uint32_t seed);

    /// Uniform in [0, 1], both ends included (steps of 1 / (2^24 − 1)).
    static float Value();
    /// Uniform between min and max, both included; a reversed range (min > max) works the same.
    static float Range(float min, float max);
    /// Uniform integer in [min, max); returns min when max <= min. Unbiased for any range width.
    static int Range(int min, int max);

    /// Uniform point in the disc of radius 1 (edge included).
    static Vector2 InsideUnitCircle();
    /// Uniform point in the ball of radius 1 (surface included).
    static Vector3 InsideUnitSphere();
    /// Uniform direction: a point on the sphere of radius 1.
    static Vector3 OnUnitSphere();
    /// Uniform rotation (uniform over all orientations), as a unit quaternion.
    static Quaternion RotationUniform();
};

} // namespace Engine
