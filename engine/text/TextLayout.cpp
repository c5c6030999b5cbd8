/*
 * Builds the quads of a text in stages: the string is decoded to code points, each paragraph is
 * shaped into glyphs, the glyphs are cut into lines, and the lines are placed in the box while
 * their bitmaps are looked up in the atlas. Lines are index ranges into _glyphs and each glyph's
 * cluster indexes _text, so both buffers must stay unchanged from shaping to placement. Widths and
 * pens are in em until placement multiplies them by the font size. Texture coordinates come in a
 * last pass, after the final atlas lookup.
 */
#include "engine/text/TextLayout.h"

#include "engine/text/Utf8Decoder.h"

#include <algorithm>

namespace Engine {
namespace {

// The no-break space U+00A0 is left out on purpose of wrapping: it gives no break by itself and
// counts toward the width.
bool IsSpace(char32_t c) {
    return c == U' ' || c == U'\t' || c == 0x3000;
}

// Characters a line may break on either side of: CJK ideographs, kana, hangul and full-width
// forms.
bool IsCjk(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x3FFFF);
}

// Punctuation that must not start a line.
bool IsClosingPunctuation(char32_t c) {
    switch (c) {
    case U'，':
    case U'。':
    case U'、':
    case U'！':
    case U'？':
    case U'：':
    case U'；':
    case U'）':
    case U'」':
    case U'』':
    case U'》':
    case U'〉':
    case U'】':
    case U'!':
    case U'?':
    case U',':
    case U'.':
    case U')':
    case U':':
    case U';':
        return true;
    default:
        return false;
    }
}

} // namespace

// The refusals come first, so they win over the CJK rule: '。' and U+3000 both lie in the IsCjk
// range, yet no line starts with them. In "a b" the break is before 'b', not before the space.
bool TextLayout::CanBreakBetween(char32_t previous, char32_t next) {
    if (IsSpace(next) || IsClosingPunctuation(next)) {
        return false;
    }
    return IsSpace(previous) || IsCjk(previous) || IsCjk(next);
}

// Takes a glyph range and returns em. Each glyph is judged by the first code point it draws; a
// range of spaces alone has width 0.
float TextLayout::LineWidth(size_t begin, size_t end) const {
    while (end > begin && IsSpace(_text[_glyphs[end - 1].cluster])) {
        --end;
    }
    float width = 0.0f;
    for (size_t i = begin; i < end; ++i) {
        width += _glyphs[i].advance;
    }
    return width;
}

// Greedy wrapping of one paragraph's glyphs. With advances of 0.5 em and wrapEm 2, "aa bb" fits up
// to the first 'b' (pen 2.0). The second 'b' would reach 2.5, so the line ends at the recorded
// break, index 3, with width 1.0, and "bb" goes on the next line.
void TextLayout::BreakLines(size_t begin, size_t end, float wrapEm) {
    size_t lineStart = begin;
    size_t breakAt = begin; // the last place the current line may end; == lineStart: none yet
    float pen = 0.0f;
    for (size_t i = begin; i < end; ++i) {
        const ShapedGlyph& glyph = _glyphs[i];
        const char32_t c = _text[glyph.cluster];
        if (i > lineStart && CanBreakBetween(_text[_glyphs[i - 1].cluster], c)) {
            breakAt = i;
        }
        // A little slack, so a text exactly as wide as the line does not wrap by rounding.
        if (wrapEm > 0.0f && i > lineStart && !IsSpace(c) && pen + glyph.advance > wrapEm * 1.0001f) {
            // Without a break since lineStart the word is cut right before this glyph. As i >
            // lineStart here, the finished line has at least one glyph, so a glyph wider than the
            // line cannot produce empty lines.
            const size_t lineEnd = breakAt > lineStart ? breakAt : i;
            _lines.push_back({lineStart, lineEnd, LineWidth(lineStart, lineEnd)});
            lineStart = lineEnd;
            breakAt = lineStart;
            pen = 0.0f;
            // The glyphs between the break and i were already passed by the loop but now belong to
            // the new line, so their advances are counted again. Glyph i itself is added below.
            for (size_t k = lineStart; k < i; ++k) {
                pen += _glyphs[k].advance;
            }
        }
        pen += glyph.advance;
    }
    // Runs for an empty range too, so a blank paragraph still takes up a line of width 0.
    _lines.push_back({lineStart, end, LineWidth(lineStart, end)});
}

void TextLayout::Layout(const Font& font, std::string_view text, const TextLayoutDef& def, GlyphAtlas& atlas,
                        TextLayoutResult& out) {
    out.quads.clear();
    out.lineCount = 0;
    out.missingGlyphs = 0;
    out.size = glm::vec2(0.0f);
    out.origin = glm::vec2(0.0f);

    Utf8Decoder::Decode(text, _text);
    // Must happen before shaping, since clusters index _text as it stands afterwards.
    std::erase(_text, U'\r');
    _glyphs.clear();
    _lines.clear();
    const float fontSize = std::max(def.fontSize, 0.0f);
    // The wrap width in em: 200 units at font size 40 give 5. A font size of 0 turns wrapping off
    // instead of dividing by zero.
    const float wrapEm = def.wrapWidth > 0.0f && fontSize > 0.0f ? def.wrapWidth / fontSize : 0.0f;

    // Shape and break each paragraph; clusters are moved to index the whole text.
    size_t paragraphStart = 0;
    // Runs at least once, so an empty text has one line; "a\n" has two, the second one empty.
    for (;;) {
        size_t paragraphEnd = _text.find(U'\n', paragraphStart);
        if (paragraphEnd == std::u32string::npos) {
            paragraphEnd = _text.size();
        }
        const std::u32string_view paragraph(_text.data() + paragraphStart, paragraphEnd - paragraphStart);
        out.missingGlyphs += _shaper.Shape(font, paragraph, _paragraphGlyphs);
        const size_t first = _glyphs.size();
        for (ShapedGlyph glyph : _paragraphGlyphs) {
            // In "ab\ncd" the second paragraph starts at 3, so its cluster 1 becomes 4, the 'd' in
            // _text.
            glyph.cluster += static_cast<uint32_t>(paragraphStart);
            _glyphs.push_back(glyph);
        }
        BreakLines(first, _glyphs.size(), wrapEm);
        if (paragraphEnd == _text.size()) {
            break;
        }
        paragraphStart = paragraphEnd + 1;
    }

    const float ascender = font.Ascender() * fontSize;
    const float textHeight = (font.Ascender() - font.Descender()) * fontSize;
    // Line spacing scales the distance between lines but not textHeight.
    const float lineHeight =
        (font.Ascender() - font.Descender() + font.LineGap()) * fontSize * def.lineSpacing;
    const float blockHeight = lineHeight * static_cast<float>(_lines.size());
    // `top` is the upper edge of the block. The bottom case puts its lower edge at 0; in the
    // middle case a box 100 high and a block 40 high give 70, leaving 30 above and below.
    float top = blockHeight;
    if (def.vertical == VerticalAlignment::Top) {
        top = def.box.y;
    } else if (def.vertical == VerticalAlignment::Middle) {
        top = def.box.y * 0.5f + blockHeight * 0.5f;
    }

    const int pixelSize = GlyphAtlas::ClampPixelSize(def.pixelSize);
    const float pixelToUnits = fontSize / static_cast<float>(pixelSize);
    float widest = 0.0f;
    float left = 0.0f;
    _placed.clear();
    for (size_t lineIndex = 0; lineIndex < _lines.size(); ++lineIndex) {
        const Line& line = _lines[lineIndex];
        const float width = line.width * fontSize;
        float x = 0.0f;
        if (def.horizontal == HorizontalAlignment::Center) {
            x = (def.box.x - width) * 0.5f;
        } else if (def.horizontal == HorizontalAlignment::Right) {
            x = def.box.x - width;
        }
        // The first line seeds the minimum, as starting from 0 would be wrong when every line
        // begins to the right of 0.
        left = lineIndex == 0 ? x : std::min(left, x);
        widest = std::max(widest, width);
        // The glyphs sit in the middle of their line box, so extra line spacing is shared above
        // and below.
        const float baseline =
            top - lineHeight * static_cast<float>(lineIndex) - (lineHeight - textHeight) * 0.5f - ascender;
        float pen = 0.0f;
        for (size_t i = line.begin; i < line.end; ++i) {
            const ShapedGlyph& glyph = _glyphs[i];
            const AtlasGlyph& placed = atlas.Find(font.Face(glyph.face), glyph.glyph, pixelSize);
            // A glyph without a bitmap gets no quad but still moves the pen. _placed grows only
            // together with the quads, which keeps their indices equal.
            if (placed.width > 0) {
                GlyphQuad quad;
                quad.min.x =
                    x + (pen + glyph.offsetX) * fontSize + static_cast<float>(placed.left) * pixelToUnits;
                quad.max.y =
                    baseline + glyph.offsetY * fontSize + static_cast<float>(placed.top) * pixelToUnits;
                quad.max.x = quad.min.x + static_cast<float>(placed.width) * pixelToUnits;
                quad.min.y = quad.max.y - static_cast<float>(placed.height) * pixelToUnits;
                quad.page = placed.page;
                out.quads.push_back(quad);
                _placed.push_back(placed);
            }
            pen += glyph.advance;
        }
    }
    // UVs last: a glyph rasterised late in the text may have grown a page under earlier ones.
    for (size_t i = 0; i < out.quads.size(); ++i) {
        atlas.Uvs(_placed[i], out.quads[i].uvTopLeft, out.quads[i].uvBottomRight);
    }
    out.lineCount = static_cast<int>(_lines.size());
    out.size = glm::vec2(widest, blockHeight);
    out.origin = glm::vec2(left, top - blockHeight);
    // Read after the last lookup; TextMesh::UpdateLayout compares it later to see whether these
    // UVs still hold.
    out.atlasEpoch = atlas.Epoch();
}

} // namespace Engine
