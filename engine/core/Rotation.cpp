#include "engine/core/Rotation.h"

#include "engine/core/Mathf.h"
#include "engine/core/VectorMath.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {

// Below this cos(x) the pitch is treated as exactly ±90°, where only y − z (or y + z) is
// defined; z is then set to 0 and y takes the whole turn, so readings do not flicker there.
// Small enough that the rotation rebuilt from the angles still matches to float precision.
constexpr double GIMBAL_COS_EPSILON = 1e-6;

// Degrees in [0, 360): atan2 gives (−180, 180]; the float cast can round 359.99999999 up to 360.
float WrapDegrees(double radians) {
    double degrees = radians * (180.0 / 3.14159265358979323846);
    if (degrees < 0.0) {
        degrees += 360.0;
    }
    float result = static_cast<float>(degrees);
    if (result >= 360.0f || result == 0.0f) {
        result = 0.0f; // also turns −0 into +0
    }
    return result;
}

Quaternion Normalized(const Quaternion& q) {
    const float length = glm::length(q);
    if (!(length > 0.0f) || !std::isfinite(length)) {
        return QUATERNION_IDENTITY;
    }
    return q / length;
}

} // namespace

Quaternion Rotation::Euler(float x, float y, float z) {
    const Quaternion qX = glm::angleAxis(x * Mathf::DEG2RAD, VECTOR3_RIGHT);
    const Quaternion qY = glm::angleAxis(y * Mathf::DEG2RAD, VECTOR3_UP);
    const Quaternion qZ = glm::angleAxis(z * Mathf::DEG2RAD, VECTOR3_FORWARD);
    return qY * qX * qZ;
}

Vector3 Rotation::EulerAngles(const Quaternion& q) {
    // In double so that readings near the gimbal keep their precision.
    const glm::dquat unit = glm::normalize(glm::dquat(q.w, q.x, q.y, q.z));
    if (!std::isfinite(unit.w)) {
        return VECTOR3_ZERO;
    }
    // m[column][row]. For M = Ry(y) * Rx(x) * Rz(z):
    //   row 1 = (cos x sin z, cos x cos z, −sin x)
    //   column 2 = (sin y cos x, −sin x, cos y cos x)
    //   column 0 (with z = 0) = (cos y, 0, −sin y)
    const glm::dmat3 m = glm::mat3_cast(unit);
    const double m10 = m[0][1];
    const double m11 = m[1][1];
    const double m12 = m[2][1];
    const double cosX = std::hypot(m10, m11);

    // cos x >= 0, so x lands in [−90°, 90°].
    const double x = std::atan2(-m12, cosX);
    double y = 0.0;
    double z = 0.0;
    if (cosX > GIMBAL_COS_EPSILON) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m10, m11);
    } else {
        // At x = ±90° the rotation is Ry(y ∓ z) * Rx(±90°): with z = 0 its column 0 is (cos y, 0, −sin y).
        y = std::atan2(-m[0][2], m[0][0]);
    }
    return {WrapDegrees(x), WrapDegrees(y), WrapDegrees(z)};
}

Quaternion Rotation::AngleAxis(float degrees, const Vector3& axis) {
    const Vector3 unitAxis = VectorMath::Normalize(axis);
    if (unitAxis == VECTOR3_ZERO) {
        return QUATERNION_IDENTITY;
    }
    return glm::angleAxis(degrees * Mathf::DEG2RAD, unitAxis);
}

Quaternion Rotation::LookRotation(const Vector3& forward, const Vector3& up) {
    const Vector3 f = VectorMath::Normalize(forward);
    if (f == VECTOR3_ZERO) {
        return QUATERNION_IDENTITY;
    }
    Vector3 right = VectorMath::Normalize(VectorMath::Cross(up, f));
    if (right == VECTOR3_ZERO) {
        // Up is zero or along forward: keep the world's right, as if the level view had only been
        // pitched (looking straight down then has +Z at the top). Forward along ±X falls back to
        // the world's up instead.
        right = VectorMath::Normalize(VectorMath::ProjectOnPlane(VECTOR3_RIGHT, f));
        if (right == VECTOR3_ZERO) {
            right = VectorMath::Normalize(VectorMath::Cross(VECTOR3_UP, f));
        }
    }
    const Vector3 trueUp = VectorMath::Cross(f, right);
    // Columns are the images of +X, +Y and +Z.
    const glm::mat3 basis(right, trueUp, f);
    return Normalized(glm::quat_cast(basis));
}

Quaternion Rotation::Slerp(const Quaternion& a, const Quaternion& b, float t) {
    // glm::slerp takes the shorter arc (it flips b when the dot product is negative).
    return Normalized(glm::slerp(Normalized(a), Normalized(b), Mathf::Clamp01(t)));
}

Quaternion Rotation::RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees) {
    const float angle = Angle(from, to);
    if (angle == 0.0f) {
        return Normalized(to);
    }
    const float t = std::min(1.0f, maxDegrees / angle);
    return Normalized(glm::slerp(Normalized(from), Normalized(to), t));
}

float Rotation::Angle(const Quaternion& a, const Quaternion& b) {
    // The relative rotation's half angle from atan2 stays precise for nearly equal rotations.
    const Quaternion delta = glm::conjugate(Normalized(a)) * Normalized(b);
    const float vectorLength = std::sqrt(delta.x * delta.x + delta.y * delta.y + delta.z * delta.z);
    return 2.0f * std::atan2(vectorLength, std::fabs(delta.w)) * Mathf::RAD2DEG;
}

} // namespace Engine
