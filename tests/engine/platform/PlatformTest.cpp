// The game viewport with bars, the safe area and the headless platform.
#include "engine/platform/HeadlessPlatform.h"

#include <gtest/gtest.h>

namespace {

using namespace Engine;

TEST(PlatformViewport, KeepsThePortraitAspectWithBars) {
    struct Case {
        Vector2Int drawable;
        int x, y, width, height;
    };
    const float portrait = 9.0f / 16.0f;
    // For 1920x1080 the height decides: 1080 * 9 / 16 = 607.5 becomes 608, and (1920 - 608) / 2
    // leaves 656 on each side. For 540x1200 the width decides: the height is 960, with 120 above
    // and below. A minimised window must give an empty rectangle and not divide by zero.
    const Case cases[] = {
        {{540, 960}, 0, 0, 540, 960},      // exact
        {{1920, 1080}, 656, 0, 608, 1080}, // landscape: bars left and right
        {{540, 1200}, 0, 120, 540, 960},   // taller: bars above and below
        {{0, 0}, 0, 0, 0, 0},              // minimised
    };
    for (const Case& c : cases) {
        const PixelRect rect = FitAspect(c.drawable, portrait);
        EXPECT_EQ(rect.x, c.x) << c.drawable.x << "x" << c.drawable.y;
        EXPECT_EQ(rect.y, c.y) << c.drawable.x << "x" << c.drawable.y;
        EXPECT_EQ(rect.width, c.width) << c.drawable.x << "x" << c.drawable.y;
        EXPECT_EQ(rect.height, c.height) << c.drawable.x << "x" << c.drawable.y;
    }
}

TEST(HeadlessPlatformTest, HasNoGraphicsAndASettableSafeArea) {
    PlatformDef def;
    HeadlessPlatform platform(def);
    EXPECT_FALSE(platform.HasGraphics());
    EXPECT_EQ(platform.DrawableSize(), Vector2Int(540, 960));
    const PixelRect full = platform.SafeArea();
    EXPECT_EQ(full.width, 540);
    EXPECT_EQ(full.height, 960);
    // The insets are left, right, top and bottom. That leaves 540 - 10 - 20 = 510 by 960 - 88 - 34
    // = 838, and y is the bottom inset because the rectangle is measured from the bottom.
    platform.SetSafeAreaInsets({10, 20, 88, 34});
    const PixelRect safe = platform.SafeArea();
    EXPECT_EQ(safe.x, 10);
    EXPECT_EQ(safe.y, 34);
    EXPECT_EQ(safe.width, 510);
    EXPECT_EQ(safe.height, 838);
    platform.SetTargetFrameRate(30);
    EXPECT_EQ(platform.TargetFrameRate(), 30);
}

} // namespace
