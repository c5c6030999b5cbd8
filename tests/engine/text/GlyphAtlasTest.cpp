#include "engine/text/GlyphAtlas.h"

#include "FontFixture.h"

namespace {

using Engine::AtlasGlyph;
using Engine::GlyphAtlas;

// Two different places that share pixels (the same glyph found twice is one place).
bool Overlap(const AtlasGlyph& a, const AtlasGlyph& b) {
    if (a.page == b.page && a.x == b.x && a.y == b.y) {
        return false;
    }
    return a.page == b.page && a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
           b.y < a.y + a.height;
}

int AlphaSum(const GlyphAtlas& atlas, const AtlasGlyph& glyph) {
    const Engine::Image& image = atlas.PageImage(glyph.page);
    int sum = 0;
    for (int y = glyph.y; y < glyph.y + glyph.height; ++y) {
        for (int x = glyph.x; x < glyph.x + glyph.width; ++x) {
            sum += image.rgba[(static_cast<size_t>(y) * static_cast<size_t>(image.width) +
                               static_cast<size_t>(x)) *
                                  4 +
                              3];
        }
    }
    return sum;
}

class GlyphAtlasTest : public FontFixture {};

TEST_F(GlyphAtlasTest, RasterisesOnceAndKeysByPixelSize) {
    GlyphAtlas atlas;
    const Engine::FontFace& face = DefaultFont().Face(0);
    const uint32_t a = face.GlyphIndex(U'A');
    const uint64_t version = atlas.PageVersion(0);
    const AtlasGlyph first = atlas.Find(face, a, 24);
    EXPECT_GT(first.width, 8);
    EXPECT_GT(first.top, 8);
    EXPECT_GT(atlas.PageVersion(0), version);
    const uint64_t after = atlas.PageVersion(0);
    const AtlasGlyph again = atlas.Find(face, a, 24);
    EXPECT_EQ(again.x, first.x);
    EXPECT_EQ(atlas.PageVersion(0), after); // nothing new was drawn
    EXPECT_EQ(atlas.GlyphCount(), 1);
    EXPECT_GT(atlas.Find(face, a, 48).height, first.height);
    EXPECT_EQ(atlas.GlyphCount(), 2);
    // A space has no pixels and takes no room.
    EXPECT_EQ(atlas.Find(face, face.GlyphIndex(U' '), 24).width, 0);
    // Sizes outside the atlas range are clamped, not refused.
    EXPECT_EQ(atlas.Find(face, a, 100000).pixelSize, GlyphAtlas::MAX_PIXEL_SIZE);
    EXPECT_EQ(GlyphAtlas::ClampPixelSize(0.2f), 1);
}

// Many sizes of many glyphs: pages double to the largest size, then new pages start; no two
// glyphs share pixels, and glyphs drawn before a page grew keep their pixels.
TEST_F(GlyphAtlasTest, GrowsPagesThenAddsPagesWithoutLosingGlyphs) {
    Engine::GlyphAtlasDef def;
    def.initialPageSize = 64;
    def.maxPageSize = 256;
    GlyphAtlas atlas(def);
    const Engine::Font& font = DefaultFont();
    const std::u32string text = U"Level关卡完成+0123456789";
    std::vector<AtlasGlyph> placed;
    std::vector<int> sums;
    for (int size = 8; size <= 72; size += 4) {
        for (const char32_t c : text) {
            const Engine::FontFace& face = font.Face(font.FaceFor(c));
            placed.push_back(atlas.Find(face, face.GlyphIndex(c), size));
            sums.push_back(AlphaSum(atlas, placed.back()));
            EXPECT_GT(sums.back(), 0);
        }
    }
    EXPECT_GT(atlas.PageCount(), 2);
    EXPECT_GE(atlas.Epoch(), 2u); // 64 -> 128 -> 256 on the first page at least
    for (int page = 0; page < atlas.PageCount() - 1; ++page) {
        EXPECT_EQ(atlas.PageImage(page).width, 256);
        EXPECT_TRUE(atlas.PageImage(page).IsValid());
    }
    for (size_t i = 0; i < placed.size(); ++i) {
        EXPECT_EQ(AlphaSum(atlas, placed[i]), sums[i]) << i;
        const Engine::Image& image = atlas.PageImage(placed[i].page);
        EXPECT_LE(placed[i].x + placed[i].width, image.width);
        EXPECT_LE(placed[i].y + placed[i].height, image.height);
        for (size_t k = 0; k < i; ++k) {
            EXPECT_FALSE(Overlap(placed[i], placed[k])) << i << " and " << k;
        }
    }
}

} // namespace
