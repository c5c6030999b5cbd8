/*
 * Holds the longer scalar helpers, which keep no state of their own; SmoothDamp updates the
 * velocity its caller owns. The angle functions rest on Repeat, through DeltaAngle. The integer
 * conversions round in double and finish in SaturateToInt.
 */
#include "engine/core/Mathf.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {

// Float to int without the undefined behaviour of an out-of-range conversion.
int SaturateToInt(double value) {
    if (std::isnan(value)) {
        return 0;
    }
    // A double holds both int limits exactly, whereas a float would round the upper one up to
    // 2^31, which no longer fits an int.
    constexpr double low = static_cast<double>(std::numeric_limits<int>::min());
    constexpr double high = static_cast<double>(std::numeric_limits<int>::max());
    return static_cast<int>(std::clamp(value, low, high));
}

} // namespace

float Mathf::InverseLerp(float a, float b, float value) {
    if (a == b) {
        return 0.0f;
    }
    return Clamp01((value - a) / (b - a));
}

float Mathf::MoveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) {
        return target;
    }
    return current + Sign(target - current) * maxDelta;
}

float Mathf::SmoothDamp(float current, float target, float& currentVelocity, float smoothTime,
                        float deltaTime, float maxSpeed) {
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    // Padé-style approximation of exp(-omega * dt), exact enough for frame-sized steps.
    const float x = omega * deltaTime;
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);

    const float originalTarget = target;
    const float maxChange = std::max(0.0f, maxSpeed) * smoothTime;
    // With no speed limit maxChange is infinite and this leaves the distance as it is. Otherwise
    // the spring pulls toward a nearer point, at most maxChange away, while originalTarget is kept
    // for the arrival test.
    const float change = Clamp(current - target, -maxChange, maxChange);
    target = current - change;

    const float temp = (currentVelocity + omega * change) * deltaTime;
    currentVelocity = (currentVelocity - omega * temp) * decay;
    float output = target + (change + temp) * decay;

    // Arrived or passed: land on the target and stop. (The classic code divides 0 by deltaTime
    // here, which is NaN when deltaTime is 0.)
    if ((originalTarget - current > 0.0f) == (output > originalTarget)) {
        output = originalTarget;
        currentVelocity = 0.0f;
    }
    return output;
}

float Mathf::Repeat(float t, float length) {
    // Written as a negation so that a NaN length is caught too.
    if (!(length > 0.0f)) {
        return 0.0f;
    }
    // The floor makes negative input wrap upward: -340 with length 360 gives -340 + 360 = 20. The
    // clamp catches rounding that would land just outside the range.
    return Clamp(t - std::floor(t / length) * length, 0.0f, length);
}

float Mathf::PingPong(float t, float length) {
    if (!(length > 0.0f)) {
        return 0.0f;
    }
    // For t = 4 and length 3, Repeat(4, 6) is 4 and the result is 3 - |4 - 3| = 2.
    t = Repeat(t, length * 2.0f);
    return length - std::fabs(t - length);
}

bool Mathf::Approximately(float a, float b) {
    return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), EPSILON * 8.0f);
}

float Mathf::DeltaAngle(float current, float target) {
    // From 350 to 10 the difference -340 wraps to 20. From 10 to 350 it is 340, which becomes -20
    // below.
    float delta = Repeat(target - current, 360.0f);
    if (delta > 180.0f) {
        delta -= 360.0f;
    }
    return delta;
}

float Mathf::MoveTowardsAngle(float current, float target, float maxDelta) {
    const float delta = DeltaAngle(current, target);
    if (-maxDelta < delta && delta < maxDelta) {
        return target;
    }
    // The goal is current + delta, not target, so the step takes the short way: 350 toward 10 by 5
    // aims at 370 and gives 355.
    return MoveTowards(current, current + delta, maxDelta);
}

float Mathf::LerpAngle(float a, float b, float t) {
    return a + DeltaAngle(a, b) * Clamp01(t);
}

int Mathf::RoundToInt(float value) {
    const double v = value;
    double rounded = std::round(v); // halves away from zero
    if (std::fabs(v - std::trunc(v)) == 0.5) {
        // Rounding the half and doubling it always gives an even number: 2.5 becomes 1.25, then 1,
        // then 2.
        rounded = 2.0 * std::round(v / 2.0);
    }
    return SaturateToInt(rounded);
}

int Mathf::FloorToInt(float value) {
    return SaturateToInt(std::floor(static_cast<double>(value)));
}

int Mathf::CeilToInt(float value) {
    return SaturateToInt(std::ceil(static_cast<double>(value)));
}

int Mathf::TruncToInt(float value) {
    return SaturateToInt(std::trunc(static_cast<double>(value)));
}

} // namespace Engine
