#pragma once
// Curve: a designer-drawn function of one float (tuning over levels won, hazard swings, jump
// heights), made of keys joined by cubic Hermite segments.
//
// Rules callers can rely on:
// - Keys are kept sorted by time; keys with equal times keep the order they were given in, and
//   a key added or moved to an existing time goes after the keys already there.
// - Evaluate: an empty curve gives 0, a single key its value. Before the first key the first
//   key's value, at or after the last key the last key's value. Between two keys a cubic Hermite
//   segment whose tangents are scaled by the segment's length, so a key's tangent is its slope.
// - Keys with equal times make a step: from that time on the curve reads the later key.
// - A segment with an infinite or NaN tangent at either end holds its left key's value (a step at
//   the right key), so the curve never reads NaN from tangents.
// - Keys with a non-finite time or value are refused (one warning each) and never stored.
// - Missing tangents (KeyframeDef, AddKey(time, value)) take the linear rule: the in-tangent is
//   the slope to the previous key, the out-tangent the slope to the next key; an end key's
//   missing side copies its other side; a lone key gets 0; a neighbour at the same time gives a
//   slope of 0. Keys with every tangent missing therefore make a piecewise linear curve. The rule
//   is applied when the key is stored: tangents do not change when other keys move later.
// Any thread for a curve no one writes to; editing is not synchronised.
#include "engine/core/Keyframe.h"

#include <utility>
#include <vector>

namespace Engine {

class Curve {
public:
    Curve() = default;
    explicit Curve(std::vector<Keyframe> keys) { SetKeys(std::move(keys)); }
    /// Keys from data; missing tangents take the linear rule over the sorted keys.
    explicit Curve(const std::vector<KeyframeDef>& keys) { SetKeys(keys); }

    /// Value at `time` (see the rules above). Levels, counts and chunk numbers are passed as floats.
    float Evaluate(float time) const;

    const std::vector<Keyframe>& Keys() const { return _keys; }
    void SetKeys(std::vector<Keyframe> keys);
    void SetKeys(const std::vector<KeyframeDef>& keys);

    /// Inserts a key in time order and returns its index, or −1 if it was refused.
    int AddKey(const Keyframe& key);
    /// Inserts a key whose tangents follow the linear rule toward its new neighbours.
    int AddKey(float time, float value);
    /// Replaces key `index` with `key`, re-sorts and returns the key's new index
    /// (−1 and nothing changes when `key` is refused). `index` must be valid.
    int MoveKey(int index, const Keyframe& key);
    /// Removes key `index`, which must be valid.
    void RemoveKey(int index);

    int KeyCount() const { return static_cast<int>(_keys.size()); }
    /// Time of the first and of the last key; 0 for an empty curve.
    float StartTime() const { return _keys.empty() ? 0.0f : _keys.front().time; }
    float EndTime() const { return _keys.empty() ? 0.0f : _keys.back().time; }
    /// EndTime() − StartTime(): the span of time the keys cover.
    float Length() const { return EndTime() - StartTime(); }
    /// True when the curve has keys and its last lies after time 0, so playing it from time 0
    /// takes time (a swing, a jump); false for an empty curve or one that ends at 0 or before.
    bool IsPlayable() const { return !_keys.empty() && _keys.back().time > 0.0f; }

    /// Two keys holding `value` from t0 to t1.
    static Curve Constant(float t0, float t1, float value);
    /// A straight line from (t0, v0) to (t1, v1); equal times give a step from v0 to v1.
    static Curve Linear(float t0, float v0, float t1, float v1);
    /// Smooth start and stop (zero tangents) from (t0, v0) to (t1, v1); equal times give a step.
    static Curve EaseInOut(float t0, float v0, float t1, float v1);

private:
    static bool IsStorable(float time, float value);
    /// Index after the last key whose time is <= `time`.
    int InsertionIndex(float time) const;

    std::vector<Keyframe> _keys;
};

} // namespace Engine
