#include "engine/text/TextShaper.h"
#include "engine/text/Utf8Decoder.h"

#include "FontFixture.h"

namespace {

using Engine::ShapedGlyph;
using Engine::TextShaper;
using Engine::Utf8Decoder;

class TextShaperTest : public FontFixture {
protected:
    std::vector<ShapedGlyph> Shape(std::string_view text, int* missing = nullptr) {
        std::vector<ShapedGlyph> glyphs;
        const int count = shaper.Shape(DefaultFont(), Utf8Decoder::Decode(text), glyphs);
        if (missing != nullptr) {
            *missing = count;
        }
        return glyphs;
    }
    float Width(std::string_view text) {
        float width = 0.0f;
        for (const ShapedGlyph& glyph : Shape(text)) {
            width += glyph.advance;
        }
        return width;
    }

    TextShaper shaper;
};

TEST_F(TextShaperTest, DefaultFontChainsLatinCjkAndIcons) {
    const Engine::Font& font = DefaultFont();
    ASSERT_EQ(font.FaceCount(), 3);
    EXPECT_EQ(font.Face(0).FamilyName(), "DejaVu Sans");
    EXPECT_EQ(font.FaceFor(U'A'), 0);
    EXPECT_EQ(font.FaceFor(U'关'), 1);
    EXPECT_EQ(font.FaceFor(U'\uF005'), 2); // star icon
}

// Every string the game shows must be drawn with real glyphs: a missing glyph is a box on screen.
TEST_F(TextShaperTest, GameTextsHaveNoMissingGlyph) {
    const char* texts[] = {"关卡完成",
                           "皮肤",
                           "Level 12 关卡完成",
                           "+10",
                           "x2",
                           "-5",
                           "÷3",
                           "LEVEL COMPLETE",
                           "Tap to play",
                           "No thanks",
                           "Ééèà ÜÖß",
                           "100%",
                           "\xEF\x80\x85 \xEF\x83\xA7 \xEF\x81\xAB"};
    for (const char* text : texts) {
        int missing = -1;
        const std::vector<ShapedGlyph> glyphs = Shape(text, &missing);
        EXPECT_EQ(missing, 0) << text;
        ASSERT_FALSE(glyphs.empty()) << text;
        for (const ShapedGlyph& glyph : glyphs) {
            EXPECT_NE(glyph.glyph, 0u) << text << " cluster " << glyph.cluster;
        }
    }
}

TEST_F(TextShaperTest, MixedTextIsSplitIntoRunsByFaceWithClustersInOrder) {
    const std::vector<ShapedGlyph> glyphs = Shape("Level 12 关卡完成");
    ASSERT_EQ(glyphs.size(), 13u);
    for (size_t i = 0; i < glyphs.size(); ++i) {
        EXPECT_EQ(glyphs[i].cluster, i);
        EXPECT_EQ(glyphs[i].face, i < 9 ? 0 : 1) << i; // the space after "12" stays Latin
    }
    // CJK ideographs are one em wide; Latin advances are narrower.
    for (size_t i = 9; i < 13; ++i) {
        EXPECT_NEAR(glyphs[i].advance, 1.0f, 0.02f);
    }
    EXPECT_LT(glyphs[0].advance, 0.8f);
}

TEST_F(TextShaperTest, AdvancesAndKerning) {
    // DejaVu Sans kerns "AV" and "To" together; "HH" is not kerned.
    EXPECT_LT(Width("AV"), Width("A") + Width("V") - 0.01f);
    EXPECT_LT(Width("To"), Width("T") + Width("o") - 0.01f);
    EXPECT_FLOAT_EQ(Width("HH"), 2.0f * Width("H"));
    EXPECT_LT(Width("iiii"), Width("WWWW"));
    // Digits are tabular, so counters do not jitter as they change.
    EXPECT_FLOAT_EQ(Width("111"), Width("808"));
}

TEST_F(TextShaperTest, UncoveredAndReplacedCharactersAreCountedNotFatal) {
    int missing = -1;
    // U+10FFFD is a private-use character no shipped face has; bad bytes become U+FFFD, which
    // DejaVu draws.
    const std::vector<ShapedGlyph> glyphs = Shape("a\xF4\x8F\xBF\xBD"
                                                  "b\xFF",
                                                  &missing);
    EXPECT_EQ(missing, 1);
    ASSERT_EQ(glyphs.size(), 4u);
    EXPECT_EQ(glyphs[1].glyph, 0u);
    EXPECT_NE(glyphs[3].glyph, 0u);

    std::vector<ShapedGlyph> none;
    EXPECT_EQ(shaper.Shape(Engine::Font("empty", {}), U"ab", none), 2);
    EXPECT_TRUE(none.empty());
}

} // namespace
