/*
 * Splits a text into runs that share a font face and has HarfBuzz shape each run, appending the
 * glyphs to one output in text order. Shape chooses the faces and counts uncovered characters, and
 * ShapeRun converts HarfBuzz's results to em. All runs go through the single buffer the shaper
 * owns, which is cleared before each one.
 */
#include "engine/text/TextShaper.h"

#include <hb.h>

namespace Engine {
namespace {

bool IsSpace(char32_t c) {
    return c == U' ' || c == 0xA0 || c == U'\t';
}

} // namespace

TextShaper::TextShaper() : _buffer(hb_buffer_create()) {}

TextShaper::~TextShaper() {
    hb_buffer_destroy(_buffer);
}

int TextShaper::Shape(const Font& font, std::u32string_view text, std::vector<ShapedGlyph>& out) {
    out.clear();
    int missing = 0;
    // With no face nothing can be shaped, so only the count is made. Control characters below 0x20
    // are not counted, here or below.
    if (font.FaceCount() == 0) {
        for (const char32_t c : text) {
            missing += c >= 0x20 ? 1 : 0;
        }
        return missing;
    }
    size_t runBegin = 0;
    int runFace = -1;
    for (size_t i = 0; i < text.size(); ++i) {
        const char32_t c = text[i];
        int face = -1;
        // A space at the start of the text, or one the run's face lacks, takes the normal face
        // search instead.
        if (runFace >= 0 && IsSpace(c) && font.Face(runFace).Covers(c)) {
            face = runFace;
        } else {
            face = font.FaceFor(c);
            if (face < 0) {
                missing += c >= 0x20 ? 1 : 0;
                // An uncovered character stays in the current run, so it does not split the text
                // around it; at the start it opens a run with face 0.
                face = runFace >= 0 ? runFace : 0;
            }
        }
        if (face != runFace) {
            if (runFace >= 0) {
                ShapeRun(font, runFace, text, runBegin, i, out);
            }
            runBegin = i;
            runFace = face;
        }
    }
    // The loop shapes a run only when the face changes, so the last one is still open here. For an
    // empty text runFace is still -1.
    if (runFace >= 0) {
        ShapeRun(font, runFace, text, runBegin, text.size(), out);
    }
    return missing;
}

void TextShaper::ShapeRun(const Font& font, int face, std::u32string_view text, size_t begin, size_t end,
                          std::vector<ShapedGlyph>& out) {
    // Adding text appends to the buffer, so the previous run must go first. Clearing also resets
    // the direction and script.
    hb_buffer_clear_contents(_buffer);
    // The whole text goes in as context (for kerning and joining across a run's edge); only the
    // run is shaped, and clusters are indices into the whole text.
    static_assert(sizeof(char32_t) == sizeof(uint32_t));
    hb_buffer_add_utf32(_buffer, reinterpret_cast<const uint32_t*>(text.data()),
                        static_cast<int>(text.size()), static_cast<unsigned int>(begin),
                        static_cast<int>(end - begin));
    // Set before the guess, which fills in only what is unset: the script and language.
    hb_buffer_set_direction(_buffer, HB_DIRECTION_LTR);
    hb_buffer_guess_segment_properties(_buffer);
    const FontFace& shapingFace = font.Face(face);
    hb_shape(shapingFace.ShapingFont(), _buffer, nullptr, 0);

    unsigned int count = 0;
    const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(_buffer, &count);
    const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(_buffer, &count);
    // At 1000 units per em, an advance of 500 becomes 0.5 em.
    const float toEm = 1.0f / shapingFace.UnitsPerEm();
    for (unsigned int i = 0; i < count; ++i) {
        ShapedGlyph glyph;
        glyph.face = face;
        // After shaping, HarfBuzz's `codepoint` field holds a glyph index, not a character.
        glyph.glyph = infos[i].codepoint;
        glyph.cluster = infos[i].cluster;
        glyph.advance = static_cast<float>(positions[i].x_advance) * toEm;
        glyph.offsetX = static_cast<float>(positions[i].x_offset) * toEm;
        glyph.offsetY = static_cast<float>(positions[i].y_offset) * toEm;
        out.push_back(glyph);
    }
}

} // namespace Engine
