#pragma once
// Keyframe and KeyframeDef: the points of a Curve.
#include <optional>

namespace Engine {

/// One point of a curve with its tangents (slopes in value units per time unit).
struct Keyframe {
    constexpr Keyframe() = default;
    constexpr Keyframe(float time, float value, float inTangent = 0.0f, float outTangent = 0.0f)
        : time(time), value(value), inTangent(inTangent), outTangent(outTangent) {}

    float time = 0.0f;
    float value = 0.0f;
    /// Slope arriving at the key from the left.
    float inTangent = 0.0f;
    /// Slope leaving the key to the right.
    float outTangent = 0.0f;
};

/// A key as designers write it in data: tangents left out take the linear rule of Curve.
struct KeyframeDef {
    KeyframeDef() = default;
    KeyframeDef(float time, float value, std::optional<float> inTangent = std::nullopt,
                std::optional<float> outTangent = std::nullopt)
        : time(time), value(value), inTangent(inTangent), outTangent(outTangent) {}

    float time = 0.0f;
    float value = 0.0f;
    std::optional<float> inTangent;
    std::optional<float> outTangent;
};

} // namespace Engine
