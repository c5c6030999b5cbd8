#pragma once
// AnimationTrack: one animated property of a clip — the local position, rotation or scale of the
// animated object or of a child by path, its active flag, or a float or colour field of one of its
// components by reflected name ("BlinkFX.blinkFX", "CameraColors._color") — as keys over clip time.
//
// Values are kept as Vector4: x for floats and the active flag, xyz for positions, scales and
// Euler angles (degrees, applied Z, X, Y; interpolated per angle so a swing may pass 180), rgba
// for colours. Sample returns rotations already turned into a quaternion (x, y, z, w). Keys are
// sorted by time (the loader guarantees it); before the first key the first value holds, after
// the last the last. Immutable once loaded; any thread may sample.
#include "engine/core/MathTypes.h"

#include <string>
#include <vector>

namespace Engine {

enum class TrackProperty { LocalPosition, LocalRotation, LocalScale, Active, Float, Color };

enum class TrackInterpolation {
    Linear,   ///< straight between keys
    Smooth,   ///< eases out of each key and into the next (smoothstep)
    Constant, ///< holds a key's value until the next key (the active flag always does)
};

struct TrackKey {
    float time = 0.0f; ///< seconds of clip time
    Vector4 value{0.0f};
};

struct AnimationTrack {
    /// The animated object: a path of child names from the animator's object ("" for itself).
    std::string path;
    TrackProperty property = TrackProperty::LocalPosition;
    /// For Float and Color: the registered component type and its field.
    std::string component;
    std::string field;
    TrackInterpolation interpolation = TrackInterpolation::Linear;
    std::vector<TrackKey> keys;

    /// The value at `time` (rotations as a quaternion in xyzw). At least one key must exist.
    Vector4 Sample(float time) const;
};

} // namespace Engine
