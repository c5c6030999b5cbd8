/*
 * Evaluates a colour at a given time by sampling two separate key lists, one for colour and one
 * for alpha, with the same search. SetKeys puts both lists in time order, which that search relies
 * on. Evaluate then joins the two results.
 */
#include "engine/core/Gradient.h"

#include <algorithm>

namespace Engine {
namespace {

template <typename Key, typename Value, typename Get>
Value Sample(const std::vector<Key>& keys, float time, Gradient::Mode mode, Value fallback, Get get) {
    if (keys.empty()) {
        return fallback;
    }
    if (time <= keys.front().time) {
        return get(keys.front());
    }
    // The first later key ends the span. Past the front time, an exact hit on a key starts the
    // next span, so of several keys sharing that time the last one counts.
    for (size_t i = 1; i < keys.size(); ++i) {
        if (time < keys[i].time) {
            const Key& a = keys[i - 1];
            if (mode == Gradient::Mode::Fixed) {
                return get(a);
            }
            const Key& b = keys[i];
            const float span = b.time - a.time;
            // With keys at 0.2 and 0.6, time 0.3 gives 0.1 / 0.4, so t is 0.25.
            const float t = span > 0.0f ? (time - a.time) / span : 1.0f;
            return get(a) + (get(b) - get(a)) * t;
        }
    }
    return get(keys.back());
}

} // namespace

Gradient::Gradient(std::vector<ColorKey> colorKeys, std::vector<AlphaKey> alphaKeys, Mode mode)
    : _mode(mode) {
    SetKeys(std::move(colorKeys), std::move(alphaKeys));
}

Gradient Gradient::Constant(const Color& color) {
    return Gradient({{0.0f, Vector3(color)}}, {{0.0f, color.w}});
}

void Gradient::SetKeys(std::vector<ColorKey> colorKeys, std::vector<AlphaKey> alphaKeys) {
    _colorKeys = std::move(colorKeys);
    _alphaKeys = std::move(alphaKeys);
    // Stable, so keys with equal times keep the caller's order, which sets the two sides of a
    // sharp step.
    std::stable_sort(_colorKeys.begin(), _colorKeys.end(),
                     [](const auto& a, const auto& b) { return a.time < b.time; });
    std::stable_sort(_alphaKeys.begin(), _alphaKeys.end(),
                     [](const auto& a, const auto& b) { return a.time < b.time; });
}

Color Gradient::Evaluate(float time) const {
    const Vector3 rgb =
        Sample(_colorKeys, time, _mode, Vector3(1.0f), [](const ColorKey& k) { return k.color; });
    const float alpha = Sample(_alphaKeys, time, _mode, 1.0f, [](const AlphaKey& k) { return k.alpha; });
    return Color(rgb, alpha);
}

} // namespace Engine
