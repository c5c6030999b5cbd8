/*
 * Turns the image's rectangle, colour and settings into triangles appended to `out`. BuildGeometry
 * rejects what can't be seen and hands the rest to one builder, chosen by type and fill method.
 * The builders work in fractions of the picture from its bottom left and convert them with UvAt.
 * Each also passes on the rectangle that corner rounding is measured against, which is not always
 * the quad being added. The setters mark the geometry dirty; a plain write to a public field does
 * not.
 */
#include "engine/ui/UiImage.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

namespace Engine {

namespace {

// Texture coordinates of a point at fractions `f` of the picture from its bottom left (images
// are stored from the top row down).
Vector2 UvAt(const Vector2& f) {
    return {f.x, 1.0f - f.y};
}

constexpr float PI = 3.14159265358979f;

} // namespace

void UiImage::SetSprite(const Sprite& sprite) {
    _sprite = sprite;
    MarkGeometryDirty();
}

void UiImage::SetFillAmount(float amount) {
    const float clamped = std::clamp(amount, 0.0f, 1.0f);
    // Compared after clamping, so setting 1.5 on a full bar rebuilds nothing.
    if (clamped != _fillAmount) {
        _fillAmount = clamped;
        MarkGeometryDirty();
    }
}

void UiImage::BuildGeometry(std::vector<UiVertex>& out, const UiRect& rect, const Color& color) {
    // The builders rely on this check: they divide by the rectangle's width or height without
    // testing for zero.
    if (rect.width <= 0.0f || rect.height <= 0.0f || color.w <= 0.0f) {
        return;
    }
    switch (type) {
    case ImageType::Simple:
        BuildSimple(out, rect, color);
        break;
    case ImageType::Sliced:
        BuildSliced(out, rect, color);
        break;
    case ImageType::Filled:
        if (fillMethod == FillMethod::Radial360) {
            BuildRadialFill(out, rect, color);
        } else {
            BuildLinearFill(out, rect, color);
        }
        break;
    }
}

void UiImage::BuildSimple(std::vector<UiVertex>& out, const UiRect& rect, const Color& color) const {
    UiRect shape = rect;
    if (preserveAspect && _sprite.texture != nullptr) {
        const float aspect = _sprite.Aspect();
        // A 200 x 100 rectangle with a square picture has ratio 2 > 1, so the width drops to 100
        // and x moves right by 50. Rounding then follows the fitted shape, not the full rectangle.
        if (rect.width / rect.height > aspect) {
            shape.width = rect.height * aspect;
            shape.x = rect.x + (rect.width - shape.width) * 0.5f;
        } else {
            shape.height = rect.width / aspect;
            shape.y = rect.y + (rect.height - shape.height) * 0.5f;
        }
    }
    AddQuad(out, shape, UvAt({0.0f, 0.0f}), UvAt({1.0f, 1.0f}), color, shape, cornerRadius);
}

void UiImage::BuildSliced(std::vector<UiVertex>& out, const UiRect& rect, const Color& color) const {
    const Image* texture = _sprite.texture.get();
    // Without a picture there is no size to turn border pixels into fractions, and with no border
    // the nine cells would show the same as one stretched quad.
    if (texture == nullptr || border == Vector4(0.0f)) {
        BuildSimple(out, rect, color);
        return;
    }
    const Vector2 pixels{static_cast<float>(texture->width), static_cast<float>(texture->height)};
    // Borders in canvas units, shrunk together when the rectangle is smaller than both borders.
    Vector4 edges = border * borderScale;
    // Borders of 30 and 30 on a width of 40 are scaled by 40/60 to 20 each, which leaves no middle
    // column. Each axis shrinks on its own.
    const float shrinkX = edges.x + edges.z > rect.width ? rect.width / (edges.x + edges.z) : 1.0f;
    const float shrinkY = edges.y + edges.w > rect.height ? rect.height / (edges.y + edges.w) : 1.0f;
    edges *= Vector4(shrinkX, shrinkY, shrinkX, shrinkY);
    const std::array<float, 4> xs{rect.x, rect.x + edges.x, rect.x + rect.width - edges.z,
                                  rect.x + rect.width};
    const std::array<float, 4> ys{rect.y, rect.y + edges.y, rect.y + rect.height - edges.w,
                                  rect.y + rect.height};
    // Fractions come from the unshrunk border in sprite pixels, while the positions above use the
    // scaled one, so a shrunk corner still shows its whole piece of the picture.
    const std::array<float, 4> us{0.0f, border.x / pixels.x, 1.0f - border.z / pixels.x, 1.0f};
    const std::array<float, 4> vs{0.0f, border.y / pixels.y, 1.0f - border.w / pixels.y, 1.0f};
    for (size_t row = 0; row < 3; ++row) {
        for (size_t column = 0; column < 3; ++column) {
            const UiRect cell{xs[column], ys[row], xs[column + 1] - xs[column], ys[row + 1] - ys[row]};
            // A side with no border, or a middle squeezed to nothing, gives an empty cell.
            if (cell.width <= 0.0f || cell.height <= 0.0f) {
                continue;
            }
            // Rounding is measured on the whole `rect`, so only the panel's outer corners are
            // rounded, not those of each cell.
            AddQuad(out, cell, UvAt({us[column], vs[row]}), UvAt({us[column + 1], vs[row + 1]}), color, rect,
                    cornerRadius);
        }
    }
}

void UiImage::BuildLinearFill(std::vector<UiVertex>& out, const UiRect& rect, const Color& color) const {
    if (_fillAmount <= 0.0f) {
        return;
    }
    Vector2 from{0.0f, 0.0f};
    Vector2 to{1.0f, 1.0f};
    const bool horizontal = fillMethod == FillMethod::Horizontal;
    const int axis = horizontal ? 0 : 1;
    // An amount of 0.25 from origin 1 gives the range 0.75 to 1, otherwise 0 to 0.25. The same
    // range cuts both rectangle and picture, so filling uncovers the picture instead of squeezing
    // it. Any origin other than 1 counts as 0.
    if (fillOrigin == 1) {
        from[axis] = 1.0f - _fillAmount;
    } else {
        to[axis] = _fillAmount;
    }
    const UiRect part{rect.x + rect.width * from.x, rect.y + rect.height * from.y,
                      rect.width * (to.x - from.x), rect.height * (to.y - from.y)};
    // The rounded shape is the filled part, so a bar's leading edge is rounded too.
    AddQuad(out, part, UvAt(from), UvAt(to), color, part,
            std::min(cornerRadius, std::min(part.width, part.height) * 0.5f));
}

// Builds a fan of triangles from the centre to the rectangle's edge. The swept angle is cut at
// each corner it passes, because a triangle reaching across a corner would cut that corner off.
void UiImage::BuildRadialFill(std::vector<UiVertex>& out, const UiRect& rect, const Color& color) const {
    if (_fillAmount <= 0.0f) {
        return;
    }
    // Angles turn clockwise from straight down; the origins bottom, right, top, left.
    constexpr std::array<float, 4> ORIGINS{0.0f, 1.5f * PI, PI, 0.5f * PI};
    const float start = ORIGINS[static_cast<size_t>(std::clamp(fillOrigin, 0, 3))];
    const float direction = fillClockwise ? 1.0f : -1.0f;
    const float sweep = _fillAmount * 2.0f * PI;
    const Vector2 centre = rect.Center();
    const Vector2 half = rect.Size() * 0.5f;
    // The point of the rectangle's edge in the direction `angle`.
    const auto edgePoint = [&](float angle) {
        // Angle 0 points down and a quarter turn points left, which is clockwise on screen with y
        // up.
        const Vector2 dir{-std::sin(angle), -std::cos(angle)};
        // Distances along `dir` to the left or right side and to the top or bottom side; the
        // nearer one is where the ray leaves the rectangle. The huge value rules out a side the
        // ray runs parallel to.
        const float tx = std::abs(dir.x) > 1e-6f ? half.x / std::abs(dir.x) : 1e30f;
        const float ty = std::abs(dir.y) > 1e-6f ? half.y / std::abs(dir.y) : 1e30f;
        return centre + dir * std::min(tx, ty);
    };
    const auto vertexAt = [&](const Vector2& point) {
        return MakeVertex(point, UvAt((point - rect.Min()) / rect.Size()), color, rect, cornerRadius);
    };
    // Break the sweep at the corners it passes, so each piece's outer edge is one straight side.
    const float corner = std::atan2(half.x, half.y);
    // In order: bottom left, top left, top right, bottom right. For a square these are 45, 135,
    // 225 and 315 degrees.
    const std::array<float, 4> corners{corner, PI - corner, PI + corner, 2.0f * PI - corner};
    std::array<float, 6> breaks{};
    size_t count = 0;
    breaks[count++] = 0.0f;
    for (const float at : corners) {
        // Distance from the start along the fill direction, in [0, 2 pi).
        const float along = std::fmod((direction > 0.0f ? at - start : start - at) + 4.0f * PI, 2.0f * PI);
        // Strict bounds leave out corners lying exactly on the start or end, which would add a
        // triangle with no area. A quarter fill of a square from the bottom keeps only the corner
        // at 45 degrees, giving two triangles.
        if (along > 0.0f && along < sweep) {
            breaks[count++] = along;
        }
    }
    breaks[count++] = sweep;
    // At most six entries: an insertion sort (std::sort on a tiny array trips GCC's bounds warning).
    for (size_t i = 1; i < count; ++i) {
        // Corners are not met in array order from every origin: clockwise from the right of a
        // square, their distances are 135, 225, 315 and 45 degrees.
        for (size_t j = i; j > 0 && breaks[j - 1] > breaks[j]; --j) {
            std::swap(breaks[j - 1], breaks[j]);
        }
    }
    const UiVertex middle = vertexAt(centre);
    // Neighbouring breaks bound one triangle, so a full square started at the bottom has 6 breaks
    // and 5 triangles.
    for (size_t i = 0; i + 1 < count; ++i) {
        const Vector2 p0 = edgePoint(start + direction * breaks[i]);
        const Vector2 p1 = edgePoint(start + direction * breaks[i + 1]);
        out.insert(out.end(), {middle, vertexAt(p0), vertexAt(p1)});
    }
}

void UiImage::Reflect(TypeBuilder<UiImage>& type) {
    ReflectGraphic(type);
    type.Field("sprite", &UiImage::_sprite);
    type.Field("type", &UiImage::type);
    // Data names it "imageType": a component entry's "type" is the component's own type name.
    type.Field("imageType", &UiImage::type);
    type.Field("fillMethod", &UiImage::fillMethod);
    type.Field("fillOrigin", &UiImage::fillOrigin);
    type.Field("fillAmount", &UiImage::_fillAmount);
    type.Field("fillClockwise", &UiImage::fillClockwise);
    type.Field("preserveAspect", &UiImage::preserveAspect);
    type.Field("border", &UiImage::border);
    type.Field("borderScale", &UiImage::borderScale);
    type.Field("cornerRadius", &UiImage::cornerRadius);
}

} // namespace Engine
