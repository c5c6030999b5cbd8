#include "engine/anim/AnimationTrack.h"

#include "engine/core/Rotation.h"

#include <algorithm>

namespace Engine {
namespace {

Vector4 AsSampled(TrackProperty property, const Vector4& value) {
    if (property != TrackProperty::LocalRotation) {
        return value;
    }
    const Quaternion rotation = Rotation::Euler(Vector3(value));
    return {rotation.x, rotation.y, rotation.z, rotation.w};
}

} // namespace

Vector4 AnimationTrack::Sample(float time) const {
    // The loader never builds a track without keys; one built in code samples as zero rather
    // than reading the first of none.
    if (keys.empty()) {
        return Vector4(0.0f);
    }
    // Written so that a NaN time lands on the first key.
    if (!(time > keys.front().time)) {
        return AsSampled(property, keys.front().value);
    }
    if (!(time < keys.back().time)) {
        return AsSampled(property, keys.back().value);
    }
    const auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                       [](float t, const TrackKey& key) { return t < key.time; });
    const TrackKey& b = *next;
    const TrackKey& a = *(next - 1);
    if (interpolation == TrackInterpolation::Constant || property == TrackProperty::Active) {
        return AsSampled(property, a.value);
    }
    float t = (time - a.time) / (b.time - a.time);
    if (interpolation == TrackInterpolation::Smooth) {
        t = t * t * (3.0f - 2.0f * t);
    }
    return AsSampled(property, a.value + (b.value - a.value) * t);
}

} // namespace Engine
