/*
 * Loads a font file into memory and opens it twice over the same bytes: with FreeType to find and
 * rasterise glyphs, and with HarfBuzz for shaping and line metrics. Open either returns a complete
 * face or null with a message in `error`. Each face holds the bytes and a share of the FreeType
 * library, since both must outlive the handles made from them. Rasterise works through FreeType's
 * single glyph slot per face, so each call overwrites the previous glyph and the result is copied
 * out.
 */
#include "engine/text/FontFace.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb-ot.h>
#include <hb.h>

#include <cstring>
#include <fstream>

namespace Engine {
namespace {

// Font files are read whole; anything larger than this is no font we ship.
constexpr std::uintmax_t MAX_FONT_FILE_BYTES = std::uintmax_t(64) << 20;

} // namespace

// Null means FreeType failed to start, which Open reports as an error. Otherwise the deleter shuts
// FreeType down when the last holder lets go.
FontFace::Library FontFace::CreateLibrary() {
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0) {
        return nullptr;
    }
    return Library(library, [](FT_LibraryRec_* handle) { FT_Done_FreeType(handle); });
}

std::unique_ptr<FontFace> FontFace::Open(const Library& library, const std::filesystem::path& file, int index,
                                         std::string& error) {
    if (!library) {
        error = "the font rasteriser could not start";
        return nullptr;
    }
    // The error_code overload reports a missing or unreadable file through `code` and does not
    // throw.
    std::error_code code;
    const std::uintmax_t size = std::filesystem::file_size(file, code);
    if (code) {
        error = "cannot read " + file.string() + ": " + code.message();
        return nullptr;
    }
    // The size is checked before the buffer is allocated, so a huge file costs no memory.
    if (size == 0 || size > MAX_FONT_FILE_BYTES) {
        error = file.string() + ": is " + std::to_string(size) + " bytes, no font file";
        return nullptr;
    }
    std::ifstream stream(file, std::ios::binary);
    std::vector<unsigned char> bytes(static_cast<size_t>(size));
    if (!stream.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size))) {
        error = "cannot read " + file.string();
        return nullptr;
    }

    // From here on an early return destroys the partly built face; its destructor skips handles
    // that are still null.
    std::unique_ptr<FontFace> face(new FontFace());
    face->_library = library;
    face->_bytes = std::move(bytes);
    face->_file = file;
    // FreeType reads from this memory for as long as the face lives and does not copy it, so
    // _bytes must not be resized or replaced afterwards.
    if (FT_New_Memory_Face(library.get(), face->_bytes.data(), static_cast<FT_Long>(face->_bytes.size()),
                           index, &face->_face) != 0) {
        face->_face = nullptr;
        error = file.string() + ": not a font FreeType can read (face " + std::to_string(index) + ")";
        return nullptr;
    }
    if (!FT_IS_SCALABLE(face->_face)) {
        error = file.string() + ": a bitmap-only font, not scalable";
        return nullptr;
    }
    face->_familyName = face->_face->family_name != nullptr ? face->_face->family_name : file.stem().string();

    // The blob also points into _bytes without copying. Each destroy call below only drops this
    // function's reference: the font keeps the HarfBuzz face alive, and that face keeps the blob.
    hb_blob_t* blob = hb_blob_create(reinterpret_cast<const char*>(face->_bytes.data()),
                                     static_cast<unsigned int>(face->_bytes.size()), HB_MEMORY_MODE_READONLY,
                                     nullptr, nullptr);
    hb_face_t* hbFace = hb_face_create(blob, static_cast<unsigned int>(index));
    hb_blob_destroy(blob);
    face->_hbFont = hb_font_create(hbFace);
    const unsigned int upem = hb_face_get_upem(hbFace);
    hb_face_destroy(hbFace);
    face->_unitsPerEm = upem > 0 ? static_cast<float>(upem) : 1000.0f;
    // With the scale equal to the units per em, HarfBuzz answers in font units, and dividing by
    // _unitsPerEm gives em. An ascender of 1536 in a 2048-unit font becomes 0.75.
    hb_font_set_scale(face->_hbFont, static_cast<int>(face->_unitsPerEm),
                      static_cast<int>(face->_unitsPerEm));

    hb_font_extents_t extents{};
    // Without usable horizontal metrics the members keep their initial values.
    if (hb_font_get_h_extents(face->_hbFont, &extents) && extents.ascender > 0) {
        face->_ascender = static_cast<float>(extents.ascender) / face->_unitsPerEm;
        face->_descender = static_cast<float>(extents.descender) / face->_unitsPerEm;
        face->_lineGap = static_cast<float>(extents.line_gap) / face->_unitsPerEm;
    }
    return face;
}

// The handles go first; _bytes and _library are members and are released only after this body has
// run.
FontFace::~FontFace() {
    if (_hbFont != nullptr) {
        hb_font_destroy(_hbFont);
    }
    if (_face != nullptr) {
        FT_Done_Face(_face);
    }
}

// Glyph 0, the missing glyph, is returned when the face has no such character.
uint32_t FontFace::GlyphIndex(char32_t codePoint) const {
    return FT_Get_Char_Index(_face, static_cast<FT_ULong>(codePoint));
}

// Failure and a glyph without ink, such as a space, both return an empty bitmap, so callers cannot
// tell them apart. A width of 0 in FT_Set_Pixel_Sizes means the same as the height. Despite being
// const, the call changes the face's pixel size and glyph slot.
GlyphBitmap FontFace::Rasterise(uint32_t glyph, int pixelSize) const {
    GlyphBitmap bitmap;
    if (pixelSize <= 0 || FT_Set_Pixel_Sizes(_face, 0, static_cast<FT_UInt>(pixelSize)) != 0 ||
        FT_Load_Glyph(_face, glyph, FT_LOAD_DEFAULT | FT_LOAD_TARGET_LIGHT) != 0 ||
        FT_Render_Glyph(_face->glyph, FT_RENDER_MODE_LIGHT) != 0) {
        return bitmap;
    }
    const FT_Bitmap& source = _face->glyph->bitmap;
    if (source.pixel_mode != FT_PIXEL_MODE_GRAY || source.width == 0 || source.rows == 0) {
        return bitmap;
    }
    // left and top are FreeType's bearings in pixels: from the pen to the left edge, and from the
    // baseline up to the top row.
    bitmap.width = static_cast<int>(source.width);
    bitmap.height = static_cast<int>(source.rows);
    bitmap.left = _face->glyph->bitmap_left;
    bitmap.top = _face->glyph->bitmap_top;
    bitmap.coverage.resize(static_cast<size_t>(bitmap.width) * static_cast<size_t>(bitmap.height));
    for (int row = 0; row < bitmap.height; ++row) {
        // The pitch is negative for bitmaps stored bottom-up.
        const unsigned char* from = source.pitch >= 0
                                        ? source.buffer + row * source.pitch
                                        : source.buffer + (bitmap.height - 1 - row) * -source.pitch;
        // Copies only the visible width, dropping any padding the pitch includes, so coverage is
        // tightly packed with the top row first.
        std::memcpy(bitmap.coverage.data() + static_cast<size_t>(row) * static_cast<size_t>(bitmap.width),
                    from, static_cast<size_t>(bitmap.width));
    }
    return bitmap;
}

} // namespace Engine
