/*
 * Checks the triangles an image produces when it is filled, sliced or fitted to its picture's
 * aspect, by measuring them instead of comparing whole vertex lists. Each test makes an image
 * whose rectangle starts at (100, 100), sets its fields and reads GetGeometry back. Area adds up
 * the triangles and Covers probes single points, so the fill tests do not depend on how a shape is
 * cut into triangles. The sliced test also relies on vertex order: six vertices to a quad, the
 * bottom-left slice first.
 */
#include "UiFixture.h"

#include <cmath>

namespace {

using Engine::FillMethod;
using Engine::ImageType;
using Engine::UiImage;
using Engine::UiVertex;
using Engine::Vector2;

constexpr float PI = 3.14159265f;

// Area covered by a triangle list.
float Area(const std::vector<UiVertex>& vertices) {
    float area = 0.0f;
    // Adding to i instead of subtracting from size() keeps the unsigned arithmetic from wrapping
    // on an empty list, which gives an area of 0.
    for (size_t i = 0; i + 2 < vertices.size(); i += 3) {
        const Vector2 a = vertices[i].position;
        const Vector2 b = vertices[i + 1].position;
        const Vector2 c = vertices[i + 2].position;
        // Half the absolute cross product, so winding does not matter. Overlapping triangles count
        // twice, which makes the sum exceed the expected area.
        area += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
    }
    return area;
}

// Whether some triangle of the list covers `point` (strictly inside).
bool Covers(const std::vector<UiVertex>& vertices, const Vector2& point) {
    for (size_t i = 0; i + 2 < vertices.size(); i += 3) {
        const Vector2 a = vertices[i].position;
        const Vector2 b = vertices[i + 1].position;
        const Vector2 c = vertices[i + 2].position;
        // Positive when `point` lies to the left of the line from p to q, negative to the right,
        // zero on it.
        const auto side = [&](const Vector2& p, const Vector2& q) {
            return (q.x - p.x) * (point.y - p.y) - (q.y - p.y) * (point.x - p.x);
        };
        const float d1 = side(a, b);
        const float d2 = side(b, c);
        const float d3 = side(c, a);
        // Either winding is accepted. A point exactly on an edge, even one shared by two
        // triangles, counts as not covered.
        if ((d1 > 0 && d2 > 0 && d3 > 0) || (d1 < 0 && d2 < 0 && d3 < 0)) {
            return true;
        }
    }
    return false;
}

// A solid white picture, four bytes to a pixel. Only its size matters here: it sets the slices'
// texture coordinates and the aspect to preserve.
std::shared_ptr<const Engine::Image> ImagePicture(int width, int height) {
    auto image = std::make_shared<Engine::Image>();
    image->width = width;
    image->height = height;
    image->rgba.assign(static_cast<size_t>(width * height * 4), 255);
    return image;
}

class UiImageTest : public UiFixture {
protected:
    // The layout is updated here because the tests read geometry straight from the image, without
    // building the canvas's batches first.
    UiImage& MakeImage(float width, float height) {
        Engine::RectTransform& rect = Node("Image", 100.0f, 100.0f, width, height);
        UiImage& image = rect.GetGameObject().AddComponent<UiImage>();
        canvas->UpdateLayout();
        return image;
    }
};

TEST_F(UiImageTest, FillsCoverTheirAmountFromTheirOrigin) {
    struct Case {
        const char* name;
        FillMethod method;
        // The side the fill starts from, read per method: 0 is left and 1 right for horizontal, 0
        // bottom and 1 top for vertical; radial uses 0 for bottom, 2 for top and 3 for left.
        int origin;
        bool clockwise;
        float amount;
        Vector2 inside;  // a point (fraction of the rectangle) that must be covered
        Vector2 outside; // and one that must not
    };
    const Case cases[] = {
        {"horizontal from the left", FillMethod::Horizontal, 0, true, 0.25f, {0.1f, 0.5f}, {0.4f, 0.5f}},
        {"horizontal from the right", FillMethod::Horizontal, 1, true, 0.25f, {0.9f, 0.5f}, {0.6f, 0.5f}},
        {"vertical from the bottom", FillMethod::Vertical, 0, true, 0.5f, {0.5f, 0.2f}, {0.5f, 0.8f}},
        {"vertical from the top", FillMethod::Vertical, 1, true, 0.3f, {0.5f, 0.9f}, {0.5f, 0.5f}},
        // Radial from the bottom, clockwise: the first quarter sweeps the lower left.
        {"radial quarter clockwise", FillMethod::Radial360, 0, true, 0.25f, {0.2f, 0.2f}, {0.8f, 0.2f}},
        {"radial quarter anticlockwise", FillMethod::Radial360, 0, false, 0.25f, {0.8f, 0.2f}, {0.2f, 0.2f}},
        {"radial from the top", FillMethod::Radial360, 2, true, 0.25f, {0.8f, 0.8f}, {0.2f, 0.8f}},
        {"radial from the left, three quarters",
         FillMethod::Radial360,
         3,
         true,
         0.75f,
         {0.8f, 0.2f},
         {0.2f, 0.2f}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        UiImage& image = MakeImage(400.0f, 200.0f); // not square: radial pieces must meet the corners
        image.type = ImageType::Filled;
        image.fillMethod = test.method;
        image.fillOrigin = test.origin;
        image.fillClockwise = test.clockwise;
        image.SetFillAmount(test.amount);
        const std::vector<UiVertex>& geometry = image.GetGeometry();
        // A straight fill covers the rectangle's area times the amount, such as 80000 * 0.25 =
        // 20000. A radial sweep of an oblong is not proportional in general, so those cases rest
        // on the two points.
        if (test.method != FillMethod::Radial360) {
            EXPECT_NEAR(Area(geometry), 400.0f * 200.0f * test.amount, 1.0f);
        }
        // Turns a fraction into canvas units: (0.1, 0.5) becomes (140, 200).
        const auto at = [](const Vector2& f) {
            return Vector2(100.0f + 400.0f * f.x, 100.0f + 200.0f * f.y);
        };
        EXPECT_TRUE(Covers(geometry, at(test.inside)));
        EXPECT_FALSE(Covers(geometry, at(test.outside)));
        // Comes last in the loop, since `image` refers to a component of the object destroyed
        // here.
        Engine::Object::DestroyImmediate(&image.GetGameObject());
    }
}

// Origin and direction are not set, so this also expects the defaults to be bottom and clockwise.
TEST_F(UiImageTest, RadialFillCoversTheRectangleInsideItsSweep) {
    UiImage& image = MakeImage(400.0f, 200.0f);
    image.type = ImageType::Filled;
    image.fillMethod = FillMethod::Radial360;
    for (const float amount : {0.0f, 0.1f, 0.5f, 0.9f, 1.0f}) {
        SCOPED_TRACE(amount);
        image.SetFillAmount(amount);
        // The covered area equals the part of the rectangle within the swept angle: integrate
        // by sampling points and testing their angle from straight down, clockwise.
        int inSweep = 0;
        int covered = 0;
        for (int y = 0; y < 40; ++y) {
            for (int x = 0; x < 80; ++x) {
                // Cell centres of an 80 x 40 grid, 5 units apart. The half step keeps samples off
                // the rectangle's border and off its centre, where the angle is undefined.
                const Vector2 p{100.0f + 5.0f * (static_cast<float>(x) + 0.5f),
                                100.0f + 5.0f * (static_cast<float>(y) + 0.5f)};
                const Vector2 d = p - Vector2(300.0f, 200.0f);
                // Both parts are negated to put zero at straight down: left, (-1, 0), gives
                // atan2(1, 0), a quarter turn.
                float angle = std::atan2(-d.x, -d.y); // 0 down, clockwise positive
                // atan2 is negative on the right half, so a full turn is added: straight right
                // goes from -PI/2 to 3 PI/2, three quarters of the sweep.
                angle = angle < 0.0f ? angle + 2.0f * PI : angle;
                inSweep += angle < amount * 2.0f * PI ? 1 : 0;
                covered += Covers(image.GetGeometry(), p) ? 1 : 0;
            }
        }
        // The tolerance is 40 of 3200 samples, 1.25 percent.
        EXPECT_NEAR(covered, inSweep, 40); // edge samples may fall either way
    }
}

TEST_F(UiImageTest, SlicedKeepsItsBordersAndShrinksThemWhenTooSmall) {
    UiImage& image = MakeImage(300.0f, 100.0f);
    image.SetSprite({ImagePicture(64, 64), "test"});
    image.type = ImageType::Sliced;
    image.border = {16.0f, 16.0f, 16.0f, 16.0f};
    image.borderScale = 2.0f; // 32 canvas units per border
    // The type and borders are plain fields, so the geometry is marked dirty by hand after they
    // are written.
    image.MarkGeometryDirty();
    const std::vector<UiVertex>& slices = image.GetGeometry();
    ASSERT_EQ(slices.size(), 9u * 6u);
    EXPECT_NEAR(Area(slices), 300.0f * 100.0f, 0.5f);
    // The bottom-left slice is 32 x 32 and maps to the picture's 16 x 16 corner (v runs down).
    EXPECT_NEAR(slices[2].position.x - slices[0].position.x, 32.0f, 1e-3f);
    EXPECT_NEAR(slices[2].position.y - slices[0].position.y, 32.0f, 1e-3f);
    // 16 of 64 texels is 0.25 across; v starts at 1 at the bottom, so 16 texels up is 1 - 0.25 =
    // 0.75.
    EXPECT_NEAR(slices[2].uv.x, 0.25f, 1e-5f);
    EXPECT_NEAR(slices[2].uv.y, 0.75f, 1e-5f);

    // 40 high: the two 32-unit borders shrink to 20 each and the middle row vanishes.
    image.GetComponent<Engine::RectTransform>()->SetSizeDelta({300.0f, 40.0f});
    // Nothing is marked dirty by hand this time: the new size must reach the geometry through the
    // layout, or the area would still be 30000 instead of 12000.
    canvas->UpdateLayout();
    EXPECT_EQ(image.GetGeometry().size(), 6u * 6u);
    EXPECT_NEAR(Area(image.GetGeometry()), 300.0f * 40.0f, 0.5f);
}

TEST_F(UiImageTest, PreserveAspectFitsThePictureCentred) {
    UiImage& image = MakeImage(400.0f, 100.0f);
    image.SetSprite({ImagePicture(200, 100), "test"});
    image.preserveAspect = true;
    image.MarkGeometryDirty();
    const std::vector<UiVertex>& quad = image.GetGeometry();
    // The 200 x 100 picture is limited by the height, so its scale is min(400 / 200, 100 / 100) =
    // 1. Centred, it spans x 200 to 400, leaving 100 units empty on each side; the point at x =
    // 110 lies in the left gap.
    EXPECT_NEAR(Area(quad), 200.0f * 100.0f, 0.5f);
    EXPECT_TRUE(Covers(quad, {250.0f, 170.0f}));
    EXPECT_FALSE(Covers(quad, {110.0f, 150.0f}));
}

} // namespace
