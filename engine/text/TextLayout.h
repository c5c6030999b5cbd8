#pragma once
// TextLayout: lays a UTF-8 string out in lines as glyph quads on the atlas, ready for a vertex
// buffer (3D labels and the interface's Text both use it).
//
// Coordinates are the caller's units (world units for a label, canvas units for the interface),
// y up. The text is aligned in the box from (0, 0) to TextLayoutDef::box: lines left, centred or
// right in its width, the block of lines top, middle or bottom in its height. A zero box aligns
// on a point: centre/middle put the text's centre at (0, 0), top hangs it below y = 0.
// '\n' starts a line ('\r' is dropped). With a wrap width, a line breaks after spaces and between
// CJK characters (not before closing punctuation), and a word wider than the line is broken
// where it overflows; spaces at the end of a line do not count toward its width.
// Glyphs are rasterised at TextLayoutDef::pixelSize pixels per em and scaled to fontSize, so the
// caller picks the pixel size the text will appear at on screen. Keeps its buffers between calls.
// Main thread only.
#include "engine/text/Font.h"
#include "engine/text/GlyphAtlas.h"
#include "engine/text/TextAlignment.h"
#include "engine/text/TextShaper.h"

#include <glm/vec2.hpp>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

struct TextLayoutDef {
    float fontSize = 1.0f;   // caller's units per em
    float pixelSize = 32.0f; // pixels per em the glyphs are rasterised at (clamped to the atlas range)
    float wrapWidth = 0.0f;  // caller's units; 0 or less: lines break only at '\n'
    glm::vec2 box{0.0f};     // the rectangle aligned in, from (0, 0)
    HorizontalAlignment horizontal = HorizontalAlignment::Left;
    VerticalAlignment vertical = VerticalAlignment::Top;
    float lineSpacing = 1.0f; // multiple of the font's line height (ascender - descender + gap)
};

/// One glyph's rectangle (y up) and its texels on atlas page `page` (v down from the top row).
struct GlyphQuad {
    glm::vec2 min{0.0f}; // bottom left
    glm::vec2 max{0.0f}; // top right
    glm::vec2 uvTopLeft{0.0f};
    glm::vec2 uvBottomRight{0.0f};
    int page = 0;
};

struct TextLayoutResult {
    std::vector<GlyphQuad> quads; // in logical order; none for spaces
    glm::vec2 size{0.0f};         // widest line, and line count times line height
    glm::vec2 origin{0.0f};       // bottom left of the block of lines
    int lineCount = 0;
    int missingGlyphs = 0;   // characters no face of the font has
    uint64_t atlasEpoch = 0; // the atlas epoch the UVs belong to
};

class TextLayout {
public:
    /// Lays `text` out with `font`, rasterising into `atlas` what it lacks; replaces `out`.
    void Layout(const Font& font, std::string_view text, const TextLayoutDef& def, GlyphAtlas& atlas,
                TextLayoutResult& out);

    /// True when a line may break before `next`, which follows `previous`.
    static bool CanBreakBetween(char32_t previous, char32_t next);

private:
    struct Line {
        size_t begin = 0; // glyph range in _glyphs
        size_t end = 0;
        float width = 0.0f; // em, trailing spaces left out
    };

    void BreakLines(size_t begin, size_t end, float wrapEm);
    float LineWidth(size_t begin, size_t end) const;

    TextShaper _shaper;
    std::u32string _text;
    std::u32string _paragraph;
    std::vector<ShapedGlyph> _paragraphGlyphs;
    std::vector<ShapedGlyph> _glyphs; // every paragraph's glyphs, clusters indexing _text
    std::vector<Line> _lines;
    std::vector<AtlasGlyph> _placed; // per quad, for the UVs computed once every glyph is in
};

} // namespace Engine
