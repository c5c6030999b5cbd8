#pragma once
// UiRect: an axis-aligned rectangle of the interface, origin at its bottom-left corner, y up.
// Canvas units unless a function says pixels.
#include "engine/core/MathTypes.h"

#include <algorithm>

namespace Engine {

struct UiRect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    Vector2 Min() const { return {x, y}; }
    Vector2 Max() const { return {x + width, y + height}; }
    Vector2 Size() const { return {width, height}; }
    Vector2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    /// Inclusive of the bottom-left edges, exclusive of the top-right ones.
    bool Contains(const Vector2& point) const {
        return point.x >= x && point.y >= y && point.x < x + width && point.y < y + height;
    }
    /// The overlap of both (zero-sized when they do not overlap).
    UiRect Intersect(const UiRect& other) const {
        const float left = std::max(x, other.x);
        const float bottom = std::max(y, other.y);
        const float right = std::min(x + width, other.x + other.width);
        const float top = std::min(y + height, other.y + other.height);
        return {left, bottom, std::max(0.0f, right - left), std::max(0.0f, top - bottom)};
    }
    bool operator==(const UiRect&) const = default;
};

} // namespace Engine
