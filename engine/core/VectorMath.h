#pragma once
// VectorMath: the vector helpers gameplay code uses on positions, directions and colours.
//
// Pure functions, callable from any thread. Angles are in degrees. Nothing here returns NaN for
// zero or tiny inputs: directions of such vectors are the zero vector and their angles are 0.
#include "engine/core/MathTypes.h"
#include "engine/core/Mathf.h"

namespace Engine {

class VectorMath {
public:
    /// Vectors no longer than this have no direction: Normalize gives zero for them.
    static constexpr float NORMALIZE_EPSILON = 1e-5f;

    /// Unit vector along v, or zero when v is zero, tiny (see NORMALIZE_EPSILON) or not finite.
    static Vector3 Normalize(const Vector3& v);
    static float Magnitude(const Vector3& v);
    static float SqrMagnitude(const Vector3& v) { return Dot(v, v); }
    static float Distance(const Vector3& a, const Vector3& b) { return Magnitude(b - a); }
    static float Dot(const Vector3& a, const Vector3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    /// Right-hand rule: Cross(right, up) == forward.
    static Vector3 Cross(const Vector3& a, const Vector3& b);

    /// Steps `current` toward `target` by at most `maxDistanceDelta` units without passing it.
    static Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDistanceDelta);
    /// Mathf::SmoothDamp on a point: the spring acts along the line to the target, the speed
    /// limit on the whole change, and it never passes the target (arriving sets velocity to zero).
    static Vector3 SmoothDamp(const Vector3& current, const Vector3& target, Vector3& currentVelocity,
                              float smoothTime, float deltaTime, float maxSpeed = Mathf::POSITIVE_INFINITY);

    /// a + (b - a) * t with t clamped to [0, 1].
    static Vector3 Lerp(const Vector3& a, const Vector3& b, float t) {
        return LerpUnclamped(a, b, Mathf::Clamp01(t));
    }
    static Vector3 LerpUnclamped(const Vector3& a, const Vector3& b, float t) { return a + (b - a) * t; }
    /// Per channel, alpha included; t clamped to [0, 1].
    static Color Lerp(const Color& a, const Color& b, float t) {
        return LerpUnclamped(a, b, Mathf::Clamp01(t));
    }
    static Color LerpUnclamped(const Color& a, const Color& b, float t) { return a + (b - a) * t; }

    /// v shortened to at most maxLength, direction kept.
    static Vector3 ClampMagnitude(const Vector3& v, float maxLength);
    /// v with its component along planeNormal removed (any length of normal; zero normal → v).
    static Vector3 ProjectOnPlane(const Vector3& v, const Vector3& planeNormal);
    /// Unsigned angle between two directions in degrees, [0, 180]; 0 when either is zero.
    static float Angle(const Vector3& from, const Vector3& to);
    /// Angle from `from` to `to` in [−180, 180], positive when the turn is counter-clockwise
    /// (right-hand rule) about `axis`.
    static float SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis);
};

} // namespace Engine
