/*
 * Find is the way in: a cached key returns at once, otherwise the glyph is rasterised, Place finds
 * it a rectangle, and its coverage is copied into that page's alpha. Entries store pixel
 * rectangles, which stay true when a page grows, while Uvs divides by the current page size and so
 * must be asked again after the epoch changes. Page versions rise when pixels are written or a
 * page is enlarged.
 */
#include "engine/text/GlyphAtlas.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstring>
#include <functional>

namespace Engine {

GlyphAtlas::GlyphAtlas(GlyphAtlasDef def) : _def(def) {
    // A positive initial size matters because Grow doubles: a page of size 0 would stay 0 and
    // Place would never finish.
    assert(_def.initialPageSize > 0 && _def.maxPageSize >= _def.initialPageSize && _def.padding >= 0);
    AddPage();
}

// Hashes the face's address, not its content, so two faces opened from the same file get separate
// entries. Each step mixes in the hash so far, making the result depend on all three fields.
size_t GlyphAtlas::KeyHash::operator()(const Key& key) const noexcept {
    size_t hash = std::hash<const void*>()(key.face);
    hash ^= (static_cast<size_t>(key.glyph) * 0x9E3779B97F4A7C15ull) + (hash << 6) + (hash >> 2);
    hash ^= (static_cast<size_t>(key.pixelSize) * 0xC2B2AE3D27D4EB4Full) + (hash << 6) + (hash >> 2);
    return hash;
}

int GlyphAtlas::ClampPixelSize(float pixelSize) {
    // Written as a negated comparison because NaN fails every comparison and would slip past a
    // plain "< 1" test. Otherwise 17.5 rounds to 18 and 300 is capped at 256.
    if (!(pixelSize >= 1.0f)) { // also NaN
        return 1;
    }
    return std::min(MAX_PIXEL_SIZE, static_cast<int>(std::lround(pixelSize)));
}

const AtlasGlyph& GlyphAtlas::Find(const FontFace& face, uint32_t glyph, int pixelSize) {
    // Clamped before the key is made, so requests for 256 and 300 share one entry.
    pixelSize = std::clamp(pixelSize, 1, MAX_PIXEL_SIZE);
    const Key key{&face, glyph, pixelSize};
    const auto found = _glyphs.find(key);
    if (found != _glyphs.end()) {
        return found->second;
    }
    const GlyphBitmap bitmap = face.Rasterise(glyph, pixelSize);
    AtlasGlyph entry;
    entry.pixelSize = pixelSize;
    entry.left = bitmap.left;
    entry.top = bitmap.top;
    // Glyphs without pixels take no page space, but their entry is still cached below, so they are
    // not rasterised again.
    if (bitmap.width > 0 && bitmap.height > 0) {
        const int padded = 2 * _def.padding;
        int x = 0;
        int y = 0;
        // The block includes padding on both sides: a 10 x 12 bitmap with padding 1 asks for 12 x
        // 14, and its pixels start one in from the block's corner.
        Place(bitmap.width + padded, bitmap.height + padded, entry.page, x, y);
        entry.x = x + _def.padding;
        entry.y = y + _def.padding;
        entry.width = bitmap.width;
        entry.height = bitmap.height;
        // Taken only after Place, which may add a page and so move the elements of _pages.
        Page& page = _pages[static_cast<size_t>(entry.page)];
        const size_t stride = static_cast<size_t>(page.image.width) * 4;
        for (int row = 0; row < bitmap.height; ++row) {
            uint8_t* to = page.image.rgba.data() + static_cast<size_t>(entry.y + row) * stride +
                          static_cast<size_t>(entry.x) * 4;
            const uint8_t* from =
                bitmap.coverage.data() + static_cast<size_t>(row) * static_cast<size_t>(bitmap.width);
            for (int column = 0; column < bitmap.width; ++column) {
                to[column * 4 + 3] = from[column];
            }
        }
        ++page.version;
    }
    return _glyphs.emplace(key, entry).first->second;
}

// A glyph at x 64, 32 wide, spans u 0.25 to 0.375 on a 256 page, but 0.125 to 0.1875 once that
// page has doubled to 512.
void GlyphAtlas::Uvs(const AtlasGlyph& glyph, glm::vec2& uvMin, glm::vec2& uvMax) const {
    const Image& image = PageImage(glyph.page);
    const glm::vec2 size(static_cast<float>(image.width), static_cast<float>(image.height));
    uvMin = glm::vec2(static_cast<float>(glyph.x), static_cast<float>(glyph.y)) / size;
    uvMax = glm::vec2(static_cast<float>(glyph.x + glyph.width), static_cast<float>(glyph.y + glyph.height)) /
            size;
}

// The epoch stays as it is, because a new page moves no existing UVs. Alpha starts at 0 from the
// resize.
void GlyphAtlas::AddPage() {
    Page page;
    page.image.width = _def.initialPageSize;
    page.image.height = _def.initialPageSize;
    page.image.rgba.resize(static_cast<size_t>(page.image.width) * static_cast<size_t>(page.image.height) *
                           4);
    // White everywhere: only alpha carries the glyphs, so bilinear filtering at an edge never
    // darkens the colour.
    for (size_t i = 0; i < page.image.rgba.size(); i += 4) {
        page.image.rgba[i] = page.image.rgba[i + 1] = page.image.rgba[i + 2] = 255;
    }
    _pages.push_back(std::move(page));
}

void GlyphAtlas::Place(int width, int height, int& page, int& x, int& y) {
    // A glyph larger than the largest page cannot happen at MAX_PIXEL_SIZE with any sane font;
    // it is clipped to the page rather than asserted, since fonts come from outside.
    width = std::min(width, _def.maxPageSize);
    height = std::min(height, _def.maxPageSize);
    // Each failed try doubles the last page or, at full size, starts a new one, so the clipped
    // block fits in the end. Only the last page is tried; gaps on earlier pages are not revisited.
    // The reference is fetched anew each round because AddPage can invalidate it.
    for (;;) {
        Page& last = _pages.back();
        if (PlaceOnPage(last, width, height, x, y)) {
            page = static_cast<int>(_pages.size()) - 1;
            return;
        }
        if (last.image.width < _def.maxPageSize) {
            Grow(last);
        } else {
            AddPage();
        }
    }
}

bool GlyphAtlas::PlaceOnPage(Page& page, int width, int height, int& x, int& y) {
    const int size = page.image.width;
    if (width > size || height > size) {
        return false;
    }
    // The first shelf that fits without wasting more than a third of its height; shelves are made
    // as tall as the glyph that opens them.
    for (Shelf& shelf : page.shelves) {
        // In whole numbers, shelf height may be at most 1.5 times the block's: a block 12 high
        // accepts a shelf of 18 (36 <= 36) but not 19 (38 > 36).
        if (shelf.height >= height && shelf.height * 2 <= height * 3 && shelf.nextX + width <= size) {
            x = shelf.nextX;
            y = shelf.y;
            shelf.nextX += width;
            return true;
        }
    }
    if (page.nextShelfY + height > size) {
        return false;
    }
    // nextX starts at width because this block takes the shelf's left end.
    page.shelves.push_back({page.nextShelfY, height, width});
    x = 0;
    y = page.nextShelfY;
    page.nextShelfY += height;
    return true;
}

// Shelves are left untouched: since PlaceOnPage measures against the new size, old shelves gain
// room on the right and new ones can open below.
void GlyphAtlas::Grow(Page& page) {
    const int oldSize = page.image.width;
    const int newSize = std::min(oldSize * 2, _def.maxPageSize);
    std::vector<uint8_t> pixels(static_cast<size_t>(newSize) * static_cast<size_t>(newSize) * 4, 255);
    for (size_t i = 3; i < pixels.size(); i += 4) {
        pixels[i] = 0;
    }
    const size_t oldStride = static_cast<size_t>(oldSize) * 4;
    const size_t newStride = static_cast<size_t>(newSize) * 4;
    // Rows are copied one by one because the stride changes: from 256 to 512, row 3 moves from
    // byte 3072 to byte 6144.
    for (int row = 0; row < oldSize; ++row) {
        std::memcpy(pixels.data() + static_cast<size_t>(row) * newStride,
                    page.image.rgba.data() + static_cast<size_t>(row) * oldStride, oldStride);
    }
    page.image.rgba = std::move(pixels);
    page.image.width = newSize;
    page.image.height = newSize;
    ++page.version;
    ++_epoch;
}

} // namespace Engine
