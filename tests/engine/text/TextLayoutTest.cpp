#include "engine/text/TextLayout.h"

#include "FontFixture.h"

#include <glm/common.hpp>

#include <algorithm>

namespace {

using Engine::HorizontalAlignment;
using Engine::TextLayoutDef;
using Engine::TextLayoutResult;
using Engine::VerticalAlignment;

class TextLayoutTest : public FontFixture {
protected:
    TextLayoutResult Lay(std::string_view text, const TextLayoutDef& def = {}) {
        TextLayoutResult result;
        layout.Layout(DefaultFont(), text, def, fonts.Atlas(), result);
        return result;
    }

    // The rectangle the quads cover.
    static void Bounds(const TextLayoutResult& result, glm::vec2& min, glm::vec2& max) {
        min = glm::vec2(1e9f);
        max = glm::vec2(-1e9f);
        for (const Engine::GlyphQuad& quad : result.quads) {
            min = glm::min(min, quad.min);
            max = glm::max(max, quad.max);
        }
    }

    Engine::TextLayout layout;
};

TEST_F(TextLayoutTest, MixedLatinAndCjkOnOneLine) {
    TextLayoutDef def;
    def.fontSize = 10.0f;
    const TextLayoutResult cjk = Lay("关卡完成", def);
    EXPECT_EQ(cjk.quads.size(), 4u);
    EXPECT_EQ(cjk.lineCount, 1);
    EXPECT_EQ(cjk.missingGlyphs, 0);
    EXPECT_NEAR(cjk.size.x, 40.0f, 0.5f);

    const TextLayoutResult level = Lay("Level 12", def);
    const TextLayoutResult mixed = Lay("Level 12 关卡完成", def);
    EXPECT_EQ(mixed.quads.size(), 11u); // no quad for the spaces
    EXPECT_EQ(mixed.missingGlyphs, 0);
    EXPECT_EQ(mixed.lineCount, 1);
    EXPECT_GT(mixed.size.x, level.size.x + cjk.size.x);                       // plus a space
    EXPECT_LT(mixed.size.x, level.size.x + cjk.size.x + def.fontSize * 0.5f); // only one
    // Glyphs go left to right without overlapping their neighbours much.
    for (size_t i = 1; i < mixed.quads.size(); ++i) {
        EXPECT_GT(mixed.quads[i].min.x, mixed.quads[i - 1].min.x);
    }
    // Every quad has texels.
    for (const Engine::GlyphQuad& quad : mixed.quads) {
        EXPECT_LT(quad.uvTopLeft.x, quad.uvBottomRight.x);
        EXPECT_LT(quad.uvTopLeft.y, quad.uvBottomRight.y);
    }
}

TEST_F(TextLayoutTest, WrapsAtSpacesBetweenCjkAndInsideOverlongWords) {
    struct Case {
        const char* text;
        float wrapEm;
        int lines;
    };
    const Case cases[] = {
        {"one two three", 0.0f, 1},    {"one two three", 3.5f, 3}, // each word alone
        {"one two three", 5.6f, 2},    // "one two" fits (4 em), "one two three" (7 em) does not
        {"关卡完成关卡完成", 3.0f, 3}, // any ideograph may start a line
        {"abcdefghijkl", 3.0f, 3},     // an overlong word is cut where it overflows (7.5 em)
        {"a\nb\n\nc", 0.0f, 4},        // an empty line counts
        {"a\r\nb", 0.0f, 2},           {"", 0.0f, 1},
    };
    for (const Case& c : cases) {
        TextLayoutDef def;
        def.fontSize = 2.0f;
        def.wrapWidth = c.wrapEm * def.fontSize;
        const TextLayoutResult result = Lay(c.text, def);
        EXPECT_EQ(result.lineCount, c.lines) << c.text << " at " << c.wrapEm << " em";
        if (c.wrapEm > 0.0f) {
            EXPECT_LE(result.size.x, def.wrapWidth + 1e-3f) << c.text;
        }
    }
}

TEST_F(TextLayoutTest, ClosingPunctuationTakesThePreviousCharacterToTheNextLine) {
    TextLayoutDef def;
    def.wrapWidth = 2.5f;
    const TextLayoutResult result = Lay("关卡，", def); // "关卡" fits, "关卡，" does not
    ASSERT_EQ(result.lineCount, 2);
    ASSERT_EQ(result.quads.size(), 3u);
    EXPECT_GT(result.quads[0].min.y, result.quads[1].max.y); // 卡 went down
    EXPECT_LT(result.quads[2].min.y, result.quads[0].min.y); // with the comma
    EXPECT_NEAR(result.quads[1].min.y, result.quads[2].min.y, 0.3f);
}

TEST_F(TextLayoutTest, TrailingSpacesDoNotWidenALine) {
    EXPECT_FLOAT_EQ(Lay("abc   ").size.x, Lay("abc").size.x);
    TextLayoutDef def;
    def.wrapWidth = Lay("one").size.x + 0.2f;
    const TextLayoutResult wrapped = Lay("one two", def);
    EXPECT_EQ(wrapped.lineCount, 2);
    EXPECT_FLOAT_EQ(wrapped.size.x, Lay("one").size.x);
}

TEST_F(TextLayoutTest, AlignsLinesInTheBoxAndTheBlockVertically) {
    const glm::vec2 box(20.0f, 10.0f);
    struct Case {
        HorizontalAlignment horizontal;
        VerticalAlignment vertical;
        float left;   // expected block left edge, as a fraction of (box width - text width)
        float bottom; // expected block bottom, as a fraction of (box height - text height)
    };
    const Case cases[] = {
        {HorizontalAlignment::Left, VerticalAlignment::Top, 0.0f, 1.0f},
        {HorizontalAlignment::Center, VerticalAlignment::Middle, 0.5f, 0.5f},
        {HorizontalAlignment::Right, VerticalAlignment::Bottom, 1.0f, 0.0f},
        {HorizontalAlignment::Center, VerticalAlignment::Top, 0.5f, 1.0f},
    };
    for (const Case& c : cases) {
        TextLayoutDef def;
        def.box = box;
        def.horizontal = c.horizontal;
        def.vertical = c.vertical;
        const TextLayoutResult result = Lay("x2", def);
        EXPECT_NEAR(result.origin.x, (box.x - result.size.x) * c.left, 1e-4f);
        EXPECT_NEAR(result.origin.y, (box.y - result.size.y) * c.bottom, 1e-4f);
        glm::vec2 min;
        glm::vec2 max;
        Bounds(result, min, max);
        EXPECT_GE(min.y, result.origin.y - 0.05f);
        EXPECT_LE(max.y, result.origin.y + result.size.y + 0.05f);
    }

    // Lines of different widths are aligned one by one.
    TextLayoutDef def;
    def.horizontal = HorizontalAlignment::Right;
    const TextLayoutResult lines = Lay("wide line\nx", def);
    ASSERT_EQ(lines.lineCount, 2);
    EXPECT_NEAR(lines.quads.back().max.x, 0.0f, 0.1f);
    EXPECT_NEAR(lines.origin.x, -lines.size.x, 1e-4f);
}

TEST_F(TextLayoutTest, LineHeightFollowsTheFontAndTheSpacing) {
    TextLayoutDef def;
    def.fontSize = 10.0f;
    const float single = Lay("a", def).size.y;
    EXPECT_GT(single, 10.0f); // DejaVu's line is taller than its em
    EXPECT_FLOAT_EQ(Lay("a\nb\nc", def).size.y, 3.0f * single);
    def.lineSpacing = 1.5f;
    EXPECT_FLOAT_EQ(Lay("a\nb", def).size.y, 3.0f * single);
}

TEST_F(TextLayoutTest, QuadsScaleWithFontSizeNotPixelSize) {
    TextLayoutDef small;
    small.pixelSize = 16.0f;
    TextLayoutDef large = small;
    large.pixelSize = 64.0f;
    const TextLayoutResult a = Lay("Hx", small);
    const TextLayoutResult b = Lay("Hx", large);
    EXPECT_FLOAT_EQ(a.size.x, b.size.x); // the advance is the font's, not the bitmap's
    ASSERT_EQ(a.quads.size(), b.quads.size());
    EXPECT_NEAR(a.quads[0].max.y - a.quads[0].min.y, b.quads[0].max.y - b.quads[0].min.y, 1.0f / 16.0f);
}

} // namespace
