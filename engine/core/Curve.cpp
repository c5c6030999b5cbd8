/*
 * Stores keyframes sorted by time and evaluates between them with cubic Hermite interpolation.
 * Setting, adding and moving keys all refuse non-finite times and values, since a NaN time would
 * break the order that the binary search in InsertionIndex relies on. AddKey uses that search to
 * place a key and Evaluate uses it to find the segment. Adding, moving or removing a key leaves
 * the tangents of its neighbours as they were.
 */
#include "engine/core/Curve.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace Engine {

namespace {

bool EarlierTime(const Keyframe& a, const Keyframe& b) {
    return a.time < b.time;
}

// Slope of the straight line between two keys; 0 for keys at the same time.
float Slope(const Keyframe& from, const Keyframe& to) {
    const float span = to.time - from.time;
    if (span == 0.0f) {
        return 0.0f;
    }
    return (to.value - from.value) / span;
}

// Fills the missing tangents of key `index` of the sorted `keys` from its neighbours.
void ResolveTangents(std::vector<Keyframe>& keys, size_t index, const std::optional<float>& inTangent,
                     const std::optional<float>& outTangent) {
    Keyframe& key = keys[index];
    const bool hasPrevious = index > 0;
    const bool hasNext = index + 1 < keys.size();
    std::optional<float> in = inTangent;
    std::optional<float> out = outTangent;
    // Each missing side takes the slope of its own segment, so keys without tangents are joined by
    // straight lines. With keys (0, 0), (1, 2) and (3, 2), the middle one gets 2 on the way in and
    // 0 on the way out.
    if (!in && hasPrevious) {
        in = Slope(keys[index - 1], key);
    }
    if (!out && hasNext) {
        out = Slope(key, keys[index + 1]);
    }
    // An end key's missing side copies its other side; a lone key's missing sides are flat.
    key.inTangent = in.value_or(out.value_or(0.0f));
    key.outTangent = out.value_or(in.value_or(0.0f));
}

} // namespace

bool Curve::IsStorable(float time, float value) {
    if (std::isfinite(time) && std::isfinite(value)) {
        return true;
    }
    Log::Warning("Curve: key at time {} with value {} refused (time and value must be finite)", time, value);
    return false;
}

int Curve::InsertionIndex(float time) const {
    // Finds the first key later than `time`, so a new key lands after those at the same time:
    // among times 0, 1, 1, 2, time 1 gives index 3.
    const auto position = std::upper_bound(_keys.begin(), _keys.end(), time,
                                           [](float t, const Keyframe& key) { return t < key.time; });
    return static_cast<int>(position - _keys.begin());
}

float Curve::Evaluate(float time) const {
    if (_keys.empty()) {
        return 0.0f;
    }
    // Written so that a NaN time reads the first key.
    if (!(time >= _keys.front().time)) {
        return _keys.front().value;
    }
    if (time >= _keys.back().time) {
        return _keys.back().value;
    }
    // Here first.time <= time < last.time, so the segment [next − 1, next] exists and
    // has a strictly positive span (equal-time keys sit before `next`).
    const int next = InsertionIndex(time);
    const Keyframe& k0 = _keys[static_cast<size_t>(next - 1)];
    const Keyframe& k1 = _keys[static_cast<size_t>(next)];
    // A non-finite tangent on either side makes the segment a step that holds k0's value until
    // k1's time; in the formula below it would spread infinity or NaN.
    if (!std::isfinite(k0.outTangent) || !std::isfinite(k1.inTangent)) {
        return k0.value;
    }
    const float span = k1.time - k0.time;
    const float s = (time - k0.time) / span;
    const float s2 = s * s;
    const float s3 = s2 * s;
    // Weights of the two values and two tangents; at s = 0.5 they are 0.5, 0.125, 0.5 and -0.125.
    // Tangents are slopes per unit of time while s runs from 0 to 1, hence the factor `span` in
    // the result.
    const float h00 = 2.0f * s3 - 3.0f * s2 + 1.0f;
    const float h10 = s3 - 2.0f * s2 + s;
    const float h01 = -2.0f * s3 + 3.0f * s2;
    const float h11 = s3 - s2;
    return h00 * k0.value + h10 * span * k0.outTangent + h01 * k1.value + h11 * span * k1.inTangent;
}

void Curve::SetKeys(std::vector<Keyframe> keys) {
    std::erase_if(keys, [](const Keyframe& key) { return !IsStorable(key.time, key.value); });
    // The stable sort keeps keys of equal time in the order given, which decides the value on each
    // side of a jump.
    std::stable_sort(keys.begin(), keys.end(), EarlierTime);
    _keys = std::move(keys);
}

void Curve::SetKeys(const std::vector<KeyframeDef>& keys) {
    std::vector<KeyframeDef> sorted;
    sorted.reserve(keys.size());
    for (const KeyframeDef& key : keys) {
        if (IsStorable(key.time, key.value)) {
            sorted.push_back(key);
        }
    }
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const KeyframeDef& a, const KeyframeDef& b) { return a.time < b.time; });
    _keys.clear();
    _keys.reserve(sorted.size());
    for (const KeyframeDef& key : sorted) {
        _keys.push_back(Keyframe{key.time, key.value, 0.0f, 0.0f});
    }
    // Tangents need a second pass because a key's slopes depend on both neighbours being in place.
    // `sorted` and `_keys` share their indices here.
    for (size_t i = 0; i < sorted.size(); ++i) {
        ResolveTangents(_keys, i, sorted[i].inTangent, sorted[i].outTangent);
    }
}

int Curve::AddKey(const Keyframe& key) {
    if (!IsStorable(key.time, key.value)) {
        return -1;
    }
    const int index = InsertionIndex(key.time);
    _keys.insert(_keys.begin() + index, key);
    return index;
}

int Curve::AddKey(float time, float value) {
    const int index = AddKey(Keyframe{time, value, 0.0f, 0.0f});
    if (index >= 0) {
        // Only the new key is resolved: (1, 5) added between (0, 0) and (2, 0) gets 5 in and -5
        // out.
        ResolveTangents(_keys, static_cast<size_t>(index), std::nullopt, std::nullopt);
    }
    return index;
}

int Curve::MoveKey(int index, const Keyframe& key) {
    assert(index >= 0 && index < KeyCount() && "Curve::MoveKey: index out of range");
    // Everything is checked before the erase, so a refused move leaves the curve unchanged.
    if (index < 0 || index >= KeyCount() || !IsStorable(key.time, key.value)) {
        return -1;
    }
    _keys.erase(_keys.begin() + index);
    // The key may land at another index: with times 0, 1, 2, moving key 0 to time 1.5 returns 1.
    return AddKey(key);
}

void Curve::RemoveKey(int index) {
    assert(index >= 0 && index < KeyCount() && "Curve::RemoveKey: index out of range");
    if (index < 0 || index >= KeyCount()) {
        return;
    }
    _keys.erase(_keys.begin() + index);
}

Curve Curve::Constant(float t0, float t1, float value) {
    return Curve(std::vector<Keyframe>{{t0, value, 0.0f, 0.0f}, {t1, value, 0.0f, 0.0f}});
}

Curve Curve::Linear(float t0, float v0, float t1, float v1) {
    // Keys at the same time would divide by zero, so they get a flat slope. Otherwise both
    // tangents equal the line's slope and the cubic becomes that line: from (0, 0) to (2, 10) the
    // slope is 5 and time 1 reads 5.
    const float slope = t0 == t1 ? 0.0f : (v1 - v0) / (t1 - t0);
    return Curve(std::vector<Keyframe>{{t0, v0, slope, slope}, {t1, v1, slope, slope}});
}

Curve Curve::EaseInOut(float t0, float v0, float t1, float v1) {
    // Flat tangents make the curve leave and arrive slowly: from (0, 0) to (1, 8), time 0.25 reads
    // 1.25 where a straight line would read 2.
    return Curve(std::vector<Keyframe>{{t0, v0, 0.0f, 0.0f}, {t1, v1, 0.0f, 0.0f}});
}

} // namespace Engine
