/*
 * Builds pictures from shapes that are closures: each takes a point and returns its distance to
 * the shape's edge. The combinators capture their operands by value, so a nested shape owns all it
 * needs, and sampling it runs the whole chain for each pixel. Paint turns those distances into
 * coverage and blends into the float pixels, so later calls cover earlier ones. ToImage only reads
 * the pixels, rounding them to bytes.
 */
#include "SdfPicture.h"

#include <algorithm>
#include <cmath>

namespace Baker {

using Engine::Color;
using Engine::Vector2;

SdfPicture::SdfPicture(int width, int height)
    : _width(width), _height(height), _pixels(static_cast<size_t>(width * height), Color(0.0f)) {}

void SdfPicture::Paint(const Distance& shape, const Color& colour) {
    for (int y = 0; y < _height; ++y) {
        for (int x = 0; x < _width; ++x) {
            // The edge ramp is one pixel wide: distance -0.5 gives coverage 1, 0 gives 0.5 and 0.5
            // gives 0. Shapes must therefore measure in pixels near their edge.
            const float coverage = std::clamp(
                0.5f - shape({static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f}), 0.0f, 1.0f);
            if (coverage <= 0.0f) {
                continue;
            }
            Color& pixel = _pixels[static_cast<size_t>(y * _width + x)];
            // "Over" in straight alpha.
            const float a = colour.w * coverage;
            const float outA = a + pixel.w * (1.0f - a);
            // Stays false when a zero-alpha colour meets an empty pixel, where the division would
            // be by zero.
            if (outA > 0.0f) {
                const Engine::Vector3 rgb =
                    (Engine::Vector3(colour) * a + Engine::Vector3(pixel) * pixel.w * (1.0f - a)) / outA;
                pixel = Color(rgb, outA);
            }
        }
    }
}

Engine::Image SdfPicture::ToImage() const {
    Engine::Image image;
    image.width = _width;
    image.height = _height;
    image.rgba.resize(_pixels.size() * 4);
    for (size_t i = 0; i < _pixels.size(); ++i) {
        const Color& p = _pixels[i];
        // Fully transparent pixels keep white so filtering at the edges does not darken.
        const Color c = p.w > 0.0f ? p : Color(1.0f, 1.0f, 1.0f, 0.0f);
        for (int k = 0; k < 4; ++k) {
            image.rgba[i * 4 + static_cast<size_t>(k)] =
                static_cast<uint8_t>(std::lround(std::clamp(c[k], 0.0f, 1.0f) * 255.0f));
        }
    }
    return image;
}

Distance SdfPicture::Circle(Vector2 centre, float radius) {
    return [=](const Vector2& p) { return glm::length(p - centre) - radius; };
}

Distance SdfPicture::RoundedBox(Vector2 centre, Vector2 half, float radius) {
    return [=](const Vector2& p) {
        // `half` includes the rounding. With half (10, 6) and radius 2 the core is (8, 4); 10
        // right of centre, q is (2, -4) and the distance 2 + 0 - 2 = 0.
        const Vector2 q = glm::abs(p - centre) - (half - Vector2(radius));
        return glm::length(glm::max(q, Vector2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - radius;
    };
}

// Needs at least one point and no equal neighbours, as a zero-length edge would divide by zero.
// Either winding works.
Distance SdfPicture::Polygon(std::vector<Vector2> points) {
    return [points = std::move(points)](const Vector2& p) {
        float distance = glm::dot(p - points[0], p - points[0]);
        float sign = 1.0f;
        for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i, ++i) {
            const Vector2 edge = points[j] - points[i];
            const Vector2 w = p - points[i];
            const Vector2 b = w - edge * std::clamp(glm::dot(w, edge) / glm::dot(edge, edge), 0.0f, 1.0f);
            distance = std::min(distance, glm::dot(b, b));
            // Even-odd crossing test. The half-open y range counts a vertex shared by two edges
            // once.
            const bool c1 = p.y >= points[i].y;
            const bool c2 = p.y < points[j].y;
            const bool c3 = edge.x * w.y > edge.y * w.x;
            if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) {
                sign = -sign;
            }
        }
        return sign * std::sqrt(distance);
    };
}

Distance SdfPicture::Star(Vector2 centre, float outer, float inner) {
    std::vector<Vector2> points;
    for (int i = 0; i < 10; ++i) {
        const float angle = static_cast<float>(i) * 3.14159265f / 5.0f;
        const float radius = i % 2 == 0 ? outer : inner;
        points.push_back(centre + Vector2(std::sin(angle), -std::cos(angle)) * radius); // y down: point up
    }
    return Polygon(std::move(points));
}

// Half the band lies on each side: width 4 covers distances -2 to 2.
Distance SdfPicture::Outline(Distance shape, float width) {
    return [=](const Vector2& p) { return std::abs(shape(p)) - width * 0.5f; };
}

Distance SdfPicture::Union(Distance a, Distance b) {
    return [=](const Vector2& p) { return std::min(a(p), b(p)); };
}

Distance SdfPicture::Subtract(Distance a, Distance b) {
    return [=](const Vector2& p) { return std::max(a(p), -b(p)); };
}

Distance SdfPicture::Intersect(Distance a, Distance b) {
    return [=](const Vector2& p) { return std::max(a(p), b(p)); };
}

} // namespace Baker
