#pragma once
// SdfPicture: a small painter for generated interface pictures. Shapes are signed distance
// functions in pixels (negative inside); Paint lays a colour over the picture where a shape is,
// with a one-pixel smooth edge, in painting order. The result is straight (not premultiplied)
// RGBA, transparent where nothing was painted. Not shared.
#include "engine/core/MathTypes.h"
#include "engine/render/Image.h"

#include <functional>
#include <vector>

namespace Baker {

using Distance = std::function<float(const Engine::Vector2& point)>;

class SdfPicture {
public:
    SdfPicture(int width, int height);

    /// Lays `colour` over the picture inside `shape` (pixel centres at +0.5, y down from the top).
    void Paint(const Distance& shape, const Engine::Color& colour);
    Engine::Image ToImage() const;

    // Shapes.
    static Distance Circle(Engine::Vector2 centre, float radius);
    static Distance RoundedBox(Engine::Vector2 centre, Engine::Vector2 half, float radius);
    /// A convex or concave polygon through `points`.
    static Distance Polygon(std::vector<Engine::Vector2> points);
    /// A five-pointed star, point up.
    static Distance Star(Engine::Vector2 centre, float outer, float inner);
    /// The band of `width` pixels around a shape's edge.
    static Distance Outline(Distance shape, float width);
    static Distance Union(Distance a, Distance b);
    static Distance Subtract(Distance a, Distance b);
    static Distance Intersect(Distance a, Distance b);

private:
    int _width;
    int _height;
    std::vector<Engine::Color> _pixels;
};

} // namespace Baker
