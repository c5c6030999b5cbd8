#include "engine/core/VectorMath.h"

#include <algorithm>
#include <cmath>

namespace Engine {

Vector3 VectorMath::Normalize(const Vector3& v) {
    const float magnitude = Magnitude(v);
    // Written so that NaN magnitudes take the zero branch too.
    if (!(magnitude > NORMALIZE_EPSILON) || !std::isfinite(magnitude)) {
        return VECTOR3_ZERO;
    }
    return v / magnitude;
}

float VectorMath::Magnitude(const Vector3& v) {
    const float squared = SqrMagnitude(v);
    if (std::isfinite(squared)) {
        return std::sqrt(squared);
    }
    // Components so large that their squares overflow: fall back to the slower, safe form.
    return std::hypot(v.x, v.y, v.z);
}

Vector3 VectorMath::Cross(const Vector3& a, const Vector3& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

Vector3 VectorMath::MoveTowards(const Vector3& current, const Vector3& target, float maxDistanceDelta) {
    const Vector3 toTarget = target - current;
    const float squared = SqrMagnitude(toTarget);
    if (squared == 0.0f || (maxDistanceDelta >= 0.0f && squared <= maxDistanceDelta * maxDistanceDelta)) {
        return target;
    }
    return current + toTarget / std::sqrt(squared) * maxDistanceDelta;
}

Vector3 VectorMath::SmoothDamp(const Vector3& current, const Vector3& target, Vector3& currentVelocity,
                               float smoothTime, float deltaTime, float maxSpeed) {
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);

    Vector3 change = current - target;
    const Vector3 originalTarget = target;
    // The speed limit bounds the whole change, so the point keeps heading straight for the target.
    const float maxChange = std::max(0.0f, maxSpeed) * smoothTime;
    const float squared = SqrMagnitude(change);
    if (squared > maxChange * maxChange) {
        change = change / std::sqrt(squared) * maxChange;
    }
    const Vector3 clampedTarget = current - change;

    const Vector3 temp = (currentVelocity + omega * change) * deltaTime;
    currentVelocity = (currentVelocity - omega * temp) * decay;
    Vector3 output = clampedTarget + (change + temp) * decay;

    // Passed the target: land on it and stop.
    if (Dot(originalTarget - current, output - originalTarget) > 0.0f) {
        output = originalTarget;
        currentVelocity = VECTOR3_ZERO;
    }
    return output;
}

Vector3 VectorMath::ClampMagnitude(const Vector3& v, float maxLength) {
    if (SqrMagnitude(v) > maxLength * maxLength) {
        return Normalize(v) * maxLength;
    }
    return v;
}

Vector3 VectorMath::ProjectOnPlane(const Vector3& v, const Vector3& planeNormal) {
    const float squared = SqrMagnitude(planeNormal);
    if (squared < Mathf::EPSILON) {
        return v;
    }
    return v - planeNormal * (Dot(v, planeNormal) / squared);
}

float VectorMath::Angle(const Vector3& from, const Vector3& to) {
    // atan2 of |cross| and dot keeps its precision for nearly parallel vectors, where acos of the
    // normalised dot product loses it, and gives 0 for zero vectors without a special case.
    const float degrees = std::atan2(Magnitude(Cross(from, to)), Dot(from, to)) * Mathf::RAD2DEG;
    return std::isfinite(degrees) ? degrees : 0.0f;
}

float VectorMath::SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis) {
    const float unsignedAngle = Angle(from, to);
    return Dot(axis, Cross(from, to)) < 0.0f ? -unsignedAngle : unsignedAngle;
}

} // namespace Engine
