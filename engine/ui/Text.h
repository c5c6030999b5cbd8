#pragma once
// Text: a string drawn with a font of the FontLibrary (the engine's one glyph atlas), laid out in
// its rectangle: `fontSize` canvas units per em, `color`, alignment in the rectangle, and lines
// wrapped at its width when `wrap` is on (else only at '\n'). With `shrinkToFit` a text whose
// widest line is wider than its rectangle is laid out again at the font size that makes it fit
// (a balance or a level number that grew past its pill), never larger. Glyphs are rasterised at the
// canvas's pixel size (fontSize × the canvas scale factor), so text is crisp at every screen size.
// The font is a font asset id ("data:text/Default", the default when empty). Without a current
// FontLibrary it draws nothing. A text's glyphs are assumed to sit on one atlas page (the first
// glyph's): a page only fills up past 2048 pixels square. Main thread only.
#include "engine/text/TextAlignment.h"
#include "engine/text/TextLayout.h"
#include "engine/ui/Graphic.h"

#include <string>

namespace Engine {

class Text : public Graphic {
public:
    Text() = default;
    Text(const Text& other);
    Text& operator=(const Text&) = delete;

    const std::string& GetText() const { return _text; }
    /// Changes the string (only its own geometry and its canvas's batches are rebuilt).
    void SetText(std::string_view text);
    float GetFontSize() const { return _fontSize; }
    /// The same, as data bindings and animation events call it.
    void SetString(const std::string& text) { SetText(text); }
    void SetFontSize(float size);
    const std::string& GetFont() const { return _font; }
    void SetFont(std::string_view fontId);
    void SetAlignment(HorizontalAlignment horizontal, VerticalAlignment vertical);
    HorizontalAlignment GetHorizontalAlignment() const { return _horizontal; }
    VerticalAlignment GetVerticalAlignment() const { return _vertical; }
    void SetWrap(bool wrap);
    void SetShrinkToFit(bool shrink);
    /// The size of the text as last laid out, in canvas units (widest line, lines × line height).
    Vector2 GetLaidOutSize() const { return _result.size; }
    int GetLineCount() const { return _result.lineCount; }

    int GetAtlasPage() const override;
    bool IsGeometryStale() const override;

    static void Reflect(TypeBuilder<Text>& type);

protected:
    void BuildGeometry(std::vector<UiVertex>& out, const UiRect& rect, const Color& color) override;

private:
    std::string _text;
    std::string _font;
    float _fontSize = 48.0f;
    HorizontalAlignment _horizontal = HorizontalAlignment::Left;
    VerticalAlignment _vertical = VerticalAlignment::Top;
    bool _wrap = true;
    bool _shrinkToFit = false;
    float _lineSpacing = 1.0f;

    TextLayout _layout;
    TextLayoutResult _result;
};

} // namespace Engine
