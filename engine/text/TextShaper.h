#pragma once
// TextShaper: turns code points into positioned glyphs with HarfBuzz (kerning, ligatures, marks).
//
// The text is split into runs by the face that draws each character (the first face of the font
// that covers it; a space stays with the run it is in when that face has it, so "Level 12 关卡"
// is two runs, not three), and each run is shaped with the whole text as context. Output is in em
// and in logical order; `cluster` is the index of the first code point the glyph draws, which is
// what line breaking works with. A character no face covers is shaped with the first face (its
// missing glyph) and counted. Left-to-right text only. Keeps its HarfBuzz buffer between calls,
// so shaping allocates only when a text is longer than any before. Main thread only.
#include "engine/text/Font.h"

#include <cstdint>
#include <string_view>
#include <vector>

struct hb_buffer_t;

namespace Engine {

struct ShapedGlyph {
    int face = 0;         // index into the font's faces
    uint32_t glyph = 0;   // glyph index in that face (0: the missing glyph)
    uint32_t cluster = 0; // index of the first code point it draws
    float advance = 0.0f; // pen advance, em
    float offsetX = 0.0f; // placement from the pen, em
    float offsetY = 0.0f;
};

class TextShaper {
public:
    TextShaper();
    ~TextShaper();
    TextShaper(const TextShaper&) = delete;
    TextShaper& operator=(const TextShaper&) = delete;

    /// Shapes `text` with `font`, replacing the contents of `out`. Returns how many characters no
    /// face of the font covers (drawn as missing glyphs; a font without faces draws nothing).
    int Shape(const Font& font, std::u32string_view text, std::vector<ShapedGlyph>& out);

private:
    void ShapeRun(const Font& font, int face, std::u32string_view text, size_t begin, size_t end,
                  std::vector<ShapedGlyph>& out);

    hb_buffer_t* _buffer = nullptr;
};

} // namespace Engine
