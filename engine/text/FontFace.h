#pragma once
// FontFace: one face of one font file (TrueType, OpenType or a face of a collection), open for
// shaping (HarfBuzz) and rasterising (FreeType).
//
// Metrics and shaping results are in em (font units divided by units per em), so they scale to
// any size; bitmaps are made at a pixel size. The file's bytes are held for the face's life.
// Owned through shared_ptr by the FontLibrary (or a test); glyph atlases key glyphs by the face's
// address, so a face must outlive every atlas that holds its glyphs. Main thread only.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

struct FT_LibraryRec_;
struct FT_FaceRec_;
struct hb_font_t;

namespace Engine {

/// One rasterised glyph: 8-bit coverage, rows from the top.
struct GlyphBitmap {
    int width = 0;
    int height = 0;
    int left = 0;                  // pixels from the pen position to the bitmap's left edge
    int top = 0;                   // pixels from the baseline up to the bitmap's top edge
    std::vector<uint8_t> coverage; // width * height
};

class FontFace {
public:
    /// The FreeType library faces are opened with; shared so faces keep it alive.
    using Library = std::shared_ptr<FT_LibraryRec_>;
    static Library CreateLibrary();

    /// Opens face `index` of `file` (0 unless the file is a collection), or returns null with
    /// `error` saying why (missing file, not a font, not scalable).
    static std::unique_ptr<FontFace> Open(const Library& library, const std::filesystem::path& file,
                                          int index, std::string& error);
    ~FontFace();
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    /// "DejaVu Sans" (family name as the file gives it).
    const std::string& FamilyName() const { return _familyName; }
    const std::filesystem::path& File() const { return _file; }

    /// The glyph of a character, or 0 (the missing glyph) when the face has none.
    uint32_t GlyphIndex(char32_t codePoint) const;
    bool Covers(char32_t codePoint) const { return GlyphIndex(codePoint) != 0; }

    /// Distance from the baseline up to the top of the tallest glyphs, in em (positive).
    float Ascender() const { return _ascender; }
    /// Distance from the baseline down to the bottom, in em (negative).
    float Descender() const { return _descender; }
    /// Extra space between lines the font asks for, in em.
    float LineGap() const { return _lineGap; }

    /// Renders `glyph` at `pixelSize` pixels per em (gray coverage, light hinting). An empty
    /// bitmap for glyphs with no outline (spaces) or that cannot be rendered.
    GlyphBitmap Rasterise(uint32_t glyph, int pixelSize) const;

    /// The HarfBuzz font (scale: units per em), for the shaper.
    hb_font_t* ShapingFont() const { return _hbFont; }
    /// Units per em, to turn shaping output into em.
    float UnitsPerEm() const { return _unitsPerEm; }

private:
    FontFace() = default;

    Library _library;
    std::vector<unsigned char> _bytes;
    std::filesystem::path _file;
    std::string _familyName;
    FT_FaceRec_* _face = nullptr;
    hb_font_t* _hbFont = nullptr;
    float _unitsPerEm = 1000.0f;
    float _ascender = 0.8f;
    float _descender = -0.2f;
    float _lineGap = 0.0f;
};

} // namespace Engine
