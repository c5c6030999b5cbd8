#pragma once
// Rotation: building and reading rotations the way designers write them.
#include "engine/core/MathTypes.h"

namespace Engine {

class Rotation {
public:
    /// Rotation from Euler angles in degrees, applied Z first, then X, then Y (q = qY * qX * qZ).
    static Quaternion Euler(float x, float y, float z);
    static Quaternion Euler(const Vector3& degrees) { return Euler(degrees.x, degrees.y, degrees.z); }
    /// Euler angles in degrees of a rotation, each in [0, 360), such that Euler(result) == q.
    static Vector3 EulerAngles(const Quaternion& q);
    /// Rotation of `degrees` about `axis` (normalised here; a zero axis gives identity).
    static Quaternion AngleAxis(float degrees, const Vector3& axis);
    /// Rotation whose +Z looks along `forward` and whose +Y is as close to `up` as possible.
    /// A zero forward gives identity; forward parallel to up picks a stable perpendicular.
    static Quaternion LookRotation(const Vector3& forward, const Vector3& up = VECTOR3_UP);
    /// Spherical interpolation, t clamped to [0, 1], along the shorter arc.
    static Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);
    /// Turns `from` toward `to` by at most `maxDegrees`.
    static Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees);
    /// Angle in degrees between two rotations, in [0, 180].
    static float Angle(const Quaternion& a, const Quaternion& b);
};

} // namespace Engine
