#include "engine/core/Random.h"

#include <algorithm>
#include <cmath>
#include <random>

namespace Engine {

namespace {

std::mt19937& Generator() {
    static std::mt19937 generator(Random::DEFAULT_SEED);
    return generator;
}

uint32_t NextBits() {
    return static_cast<uint32_t>(Generator()());
}

// Points closer to the centre than this are redrawn before normalising a direction.
constexpr float MIN_DIRECTION_SQUARED = 1e-8f;

// Sums of products go through std::fma: a compiler may or may not fuse a * b + c on its own
// (it does on phone CPUs), which would change the last bit, and so the accept/reject decisions,
// between platforms. std::fma is exactly specified everywhere.
float SquaredLength(float x, float y) {
    return std::fma(x, x, y * y);
}
float SquaredLength(float x, float y, float z) {
    return std::fma(x, x, std::fma(y, y, z * z));
}
float SquaredLength(float w, float x, float y, float z) {
    return std::fma(w, w, std::fma(x, x, std::fma(y, y, z * z)));
}

} // namespace

void Random::InitState(uint32_t seed) {
    Generator().seed(seed);
}

float Random::Value() {
    // The top 24 bits fill a float's mantissa exactly; dividing by 2^24 − 1 reaches 1.
    constexpr float maxBits = 16777215.0f;
    return static_cast<float>(NextBits() >> 8) / maxBits;
}

float Random::Range(float min, float max) {
    const float t = Value();
    // This form gives exactly min at t = 0 and exactly max at t = 1, and does not overflow for
    // ranges wider than the float range; the clamp keeps rounding inside the range.
    const float value = std::fma(t, max, (1.0f - t) * min);
    return std::clamp(value, std::min(min, max), std::max(min, max));
}

int Random::Range(int min, int max) {
    if (max <= min) {
        return min;
    }
    const uint64_t width = static_cast<uint64_t>(static_cast<int64_t>(max) - static_cast<int64_t>(min));
    // Reject the top partial block so every value is equally likely.
    const uint64_t limit = (uint64_t{1} << 32) / width * width;
    uint64_t bits = NextBits();
    while (bits >= limit) {
        bits = NextBits();
    }
    return static_cast<int>(static_cast<int64_t>(min) + static_cast<int64_t>(bits % width));
}

Vector2 Random::InsideUnitCircle() {
    for (;;) {
        const Vector2 point{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
        if (SquaredLength(point.x, point.y) <= 1.0f) {
            return point;
        }
    }
}

Vector3 Random::InsideUnitSphere() {
    for (;;) {
        const Vector3 point{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
        if (SquaredLength(point.x, point.y, point.z) <= 1.0f) {
            return point;
        }
    }
}

Vector3 Random::OnUnitSphere() {
    for (;;) {
        const Vector3 point = InsideUnitSphere();
        const float squared = SquaredLength(point.x, point.y, point.z);
        if (squared >= MIN_DIRECTION_SQUARED) {
            return point / std::sqrt(squared);
        }
    }
}

Quaternion Random::RotationUniform() {
    // A uniform point of the 4-ball, normalised, is uniform on the unit 3-sphere of quaternions,
    // which is the uniform distribution over rotations.
    for (;;) {
        const float w = Range(-1.0f, 1.0f);
        const float x = Range(-1.0f, 1.0f);
        const float y = Range(-1.0f, 1.0f);
        const float z = Range(-1.0f, 1.0f);
        const float squared = SquaredLength(w, x, y, z);
        if (squared <= 1.0f && squared >= MIN_DIRECTION_SQUARED) {
            const float length = std::sqrt(squared);
            return Quaternion{w / length, x / length, y / length, z / length};
        }
    }
}

} // namespace Engine
