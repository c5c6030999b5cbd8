#pragma once
// TextMesh: a text in the world — gate values, crowd counts, stair multipliers, popups.
//
// The text is laid out (TextLayout) only when something that shapes it changed: the text, the
// font, the size, the alignment or the resolution (each setter compares and marks the label
// dirty only on a real change), or when the glyph atlas moved glyphs (its epoch). Colour, sorting
// order and facing cost no layout, so a label whose text stays the same does no layout work
// however often it is drawn; LayoutCount() counts the layouts made.
// Units: `fontSize` is world units per em (a line is about 1.16 em with the default font), scaled
// by the object's scale. The text is aligned on the object's position (see TextLayout: centre and
// middle put the text's centre there). A camera-facing label turns its face to the camera (the
// camera's right and up), a fixed one lies in its object's local XY plane, read from -Z.
// Glyphs are rasterised at `resolution` pixels per em, whatever the label's size on screen.
// Drawn by the renderer after the opaque world, alpha blended, by sorting order then far to near
// (TextBatchBuilder). Enabled labels on active objects are listed (OnEnable/OnDisable), so a frame
// gathers them without walking the scene. Main thread only.
#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"
#include "engine/core/TypeBuilder.h"
#include "engine/text/TextAlignment.h"
#include "engine/text/TextLayout.h"

#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class FontLibrary;

class TextMesh : public Component {
public:
    TextMesh() = default;
    /// A copy has the settings of the original and lays itself out afresh.
    TextMesh(const TextMesh& other);
    TextMesh& operator=(const TextMesh&) = delete;
    ~TextMesh() override;

    const std::string& GetText() const { return _text; }
    /// UTF-8; bad bytes are drawn as U+FFFD.
    void SetText(std::string_view text);
    /// A FontAsset id ("data:text/Default"); "" is the default font.
    const std::string& GetFont() const { return _font; }
    void SetFont(std::string_view fontId);
    /// World units per em (default 1); negative or NaN is taken as 0.
    float GetFontSize() const { return _fontSize; }
    void SetFontSize(float fontSize);
    HorizontalAlignment GetHorizontalAlignment() const { return _horizontal; }
    VerticalAlignment GetVerticalAlignment() const { return _vertical; }
    /// Default: centre and middle, the text centred on the object.
    void SetAlignment(HorizontalAlignment horizontal, VerticalAlignment vertical);
    /// Pixels per em the glyphs are rasterised at (default 64; at least 1, at most the atlas's
    /// GlyphAtlas::MAX_PIXEL_SIZE, larger labels are drawn from that bitmap scaled).
    float GetResolution() const { return _resolution; }
    void SetResolution(float pixelsPerEm);

    /// Multiplies the glyphs, alpha included (default opaque white).
    Color color{1.0f};
    /// Drawn before (lower) or after (higher) other labels whatever their depth.
    int sortingOrder = 0;
    /// Turned to the camera (default) or fixed in the object's XY plane.
    bool faceCamera = true;

    /// Lays the text out if it changed since the last layout (or the atlas moved its glyphs),
    /// with the fonts and atlas of `fonts`; `scratch` holds the working buffers. True when it laid
    /// out. Called by the batch builder.
    bool UpdateLayout(TextLayout& scratch, FontLibrary& fonts);
    /// True until the next UpdateLayout after a change.
    bool IsDirty() const { return _dirty; }
    /// The last layout, in the object's local units (before scale).
    const TextLayoutResult& GetLayout() const { return _layout; }
    /// Layouts made by this label so far.
    int LayoutCount() const { return _layoutCount; }

    void OnEnable() override;
    void OnDisable() override;

    /// Enabled labels on active objects, in no particular order.
    static const std::vector<TextMesh*>& Enabled();

    static void Reflect(TypeBuilder<TextMesh>& type);

private:
    std::string _text;
    std::string _font;
    float _fontSize = 1.0f;
    HorizontalAlignment _horizontal = HorizontalAlignment::Center;
    VerticalAlignment _vertical = VerticalAlignment::Middle;
    float _resolution = 64.0f;

    bool _dirty = true;
    const FontLibrary* _laidOutWith = nullptr; // the library whose atlas the UVs are on
    TextLayoutResult _layout;
    int _layoutCount = 0;
    int _listIndex = -1;
};

} // namespace Engine
