#pragma once
// GlyphAtlas: the one set of glyph pages of the engine (owned by the FontLibrary), rasterised on
// demand at the pixel size each text is drawn at.
//
// A glyph is keyed by (face, glyph index, pixel size); the first Find rasterises it into the last
// page with a shelf packer. A full page doubles (both sides, up to GlyphAtlasDef::maxPageSize)
// with its pixels kept in place; a full page at the largest size makes a new page. Doubling a
// page changes the UVs of the glyphs already on it, so it bumps Epoch(): layouts made at an older
// epoch must be made again (TextLayout records the epoch it used).
// Each page is an RGBA image, white with the glyph's coverage in alpha, so it draws through the
// same texture path as sprites; PageVersion grows with every change, and a renderer uploads a page
// when the version differs from the one it uploaded. Pixel sizes are clamped to
// [1, MAX_PIXEL_SIZE]; a larger text is drawn from the largest bitmap, scaled.
// Faces must outlive the atlas. Main thread only.
#include "engine/render/Image.h"
#include "engine/text/FontFace.h"

#include <glm/vec2.hpp>

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace Engine {

struct GlyphAtlasDef {
    int initialPageSize = 256; // pixels per side of a new page
    int maxPageSize = 2048;    // a page doubles up to this size, then a new page starts
    int padding = 1;           // empty pixels around each glyph, so filtering does not bleed
};

/// Where a glyph is: its page, its rectangle in pixels of that page and its placement.
struct AtlasGlyph {
    int page = 0;
    int x = 0;
    int y = 0; // top row in the page
    int width = 0;
    int height = 0; // 0 x 0 for glyphs without pixels (spaces)
    int left = 0;   // pen to left edge, pixels
    int top = 0;    // baseline up to top edge, pixels
    int pixelSize = 0;
};

class GlyphAtlas {
public:
    static constexpr int MAX_PIXEL_SIZE = 256;

    explicit GlyphAtlas(GlyphAtlasDef def = {});

    /// The glyph, rasterised now if it is not on a page yet. The reference is valid until the
    /// next Find.
    const AtlasGlyph& Find(const FontFace& face, uint32_t glyph, int pixelSize);

    /// Texture coordinates (0..1, v down from the top row) of the glyph's rectangle now.
    void Uvs(const AtlasGlyph& glyph, glm::vec2& uvMin, glm::vec2& uvMax) const;

    int PageCount() const { return static_cast<int>(_pages.size()); }
    const Image& PageImage(int page) const { return _pages[static_cast<size_t>(page)].image; }
    /// Grows by at least one with every change of the page's pixels (starts at 1).
    uint64_t PageVersion(int page) const { return _pages[static_cast<size_t>(page)].version; }
    /// Grows when a page doubles (existing UVs move); starts at 0.
    uint64_t Epoch() const { return _epoch; }
    /// Glyphs rasterised so far.
    int GlyphCount() const { return static_cast<int>(_glyphs.size()); }

    static int ClampPixelSize(float pixelSize);

private:
    struct Key {
        const FontFace* face;
        uint32_t glyph;
        int pixelSize;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        size_t operator()(const Key& key) const noexcept;
    };
    struct Shelf {
        int y = 0;
        int height = 0;
        int nextX = 0;
    };
    struct Page {
        Image image;
        uint64_t version = 1;
        std::vector<Shelf> shelves;
        int nextShelfY = 0;
    };

    void AddPage();
    // Finds room for a w x h block (padding included) on the last page, growing it or adding a
    // page as needed.
    void Place(int width, int height, int& page, int& x, int& y);
    bool PlaceOnPage(Page& page, int width, int height, int& x, int& y);
    void Grow(Page& page);

    GlyphAtlasDef _def;
    std::vector<Page> _pages;
    std::unordered_map<Key, AtlasGlyph, KeyHash> _glyphs;
    uint64_t _epoch = 0;
};

} // namespace Engine
