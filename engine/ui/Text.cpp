/*
 * Turns a string into textured glyph quads for the canvas batch. The setters store a property and
 * mark the geometry dirty; BuildGeometry later runs the text layout into `_result` and emits one
 * quad per glyph from it. `_result` outlives the build because GetAtlasPage and IsGeometryStale
 * answer from it, so both describe the last build, not the latest setter call.
 */
#include "engine/ui/Text.h"

#include "engine/ui/RectTransform.h"

#include "engine/text/FontLibrary.h"

namespace Engine {

// `_layout` and `_result` are not copied, so the copy must build its own glyphs. A new property
// has to be added to this list by hand.
Text::Text(const Text& other)
    : Graphic(other), _text(other._text), _font(other._font), _fontSize(other._fontSize),
      _horizontal(other._horizontal), _vertical(other._vertical), _wrap(other._wrap),
      _shrinkToFit(other._shrinkToFit), _lineSpacing(other._lineSpacing) {}

void Text::SetText(std::string_view text) {
    // Setting an unchanged string, say from a per-frame update, costs no rebuild.
    if (_text != text) {
        _text = std::string(text);
        MarkGeometryDirty();
    }
}

void Text::SetFontSize(float size) {
    _fontSize = size;
    MarkGeometryDirty();
}

void Text::SetFont(std::string_view fontId) {
    _font = std::string(fontId);
    MarkGeometryDirty();
}

void Text::SetAlignment(HorizontalAlignment horizontal, VerticalAlignment vertical) {
    _horizontal = horizontal;
    _vertical = vertical;
    MarkGeometryDirty();
}

void Text::SetWrap(bool wrap) {
    _wrap = wrap;
    MarkGeometryDirty();
}

void Text::SetShrinkToFit(bool shrink) {
    _shrinkToFit = shrink;
    MarkGeometryDirty();
}

int Text::GetAtlasPage() const {
    return _result.quads.empty() ? 0 : _result.quads.front().page;
}

// Glyph UVs hold only for the atlas epoch they were laid out in. Without quads there is nothing to
// go stale.
bool Text::IsGeometryStale() const {
    return !_result.quads.empty() && FontLibrary::HasCurrent() &&
           FontLibrary::Current().Atlas().Epoch() != _result.atlasEpoch;
}

void Text::BuildGeometry(std::vector<UiVertex>& out, const UiRect& rect, const Color& color) {
    // Cleared before the early returns, so an empty or fully transparent text keeps no old quads.
    _result.quads.clear();
    if (_text.empty() || !FontLibrary::HasCurrent() || color.w <= 0.0f) {
        return;
    }
    // The rectangle is scaled by the transforms above; the glyphs scale with it, or a shrunk
    // label would wrap its text into a box too small for it.
    const RectTransform* transform = GetRectTransform();
    const float scale = transform != nullptr ? transform->GetWorldScale().y : 1.0f;
    // Written as a negation so that NaN is rejected along with zero and negative scales.
    if (!(scale > 0.0f)) {
        return;
    }
    FontLibrary& fonts = FontLibrary::Current();
    TextLayoutDef def;
    // Font size 40 at scale 0.5 lays out at 20 canvas units; with a PixelScale of 2 it rasterises
    // at 40 pixels.
    def.fontSize = _fontSize * scale;
    def.pixelSize = def.fontSize * PixelScale();
    def.wrapWidth = _wrap ? rect.width : 0.0f;
    def.box = rect.Size();
    def.horizontal = _horizontal;
    def.vertical = _vertical;
    def.lineSpacing = _lineSpacing;
    _layout.Layout(fonts.GetFont(_font), _text, def, fonts.Atlas(), _result);
    // Only width triggers the shrink, never height. Text 125 wide in a 100 wide rectangle gives a
    // fit of 0.8, so size 40 becomes 32.
    if (_shrinkToFit && rect.width > 0.0f && _result.size.x > rect.width) {
        // Rasterised at the smaller size, so the shrunk text stays crisp.
        const float fit = rect.width / _result.size.x;
        def.fontSize *= fit;
        def.pixelSize *= fit;
        _layout.Layout(fonts.GetFont(_font), _text, def, fonts.Atlas(), _result);
    }
    out.reserve(_result.quads.size() * 6);
    for (const GlyphQuad& quad : _result.quads) {
        // Quad corners are offsets from the rectangle's origin, so adding `rect.x` and `rect.y`
        // puts them in canvas units.
        const UiRect glyph{rect.x + quad.min.x, rect.y + quad.min.y, quad.max.x - quad.min.x,
                           quad.max.y - quad.min.y};
        // Atlas UVs run down from the top row, as sprite UVs do.
        AddQuad(out, glyph, {quad.uvTopLeft.x, quad.uvBottomRight.y},
                {quad.uvBottomRight.x, quad.uvTopLeft.y}, color, glyph, 0.0f);
    }
}

void Text::Reflect(TypeBuilder<Text>& type) {
    ReflectGraphic(type);
    type.Field("text", &Text::_text);
    type.Field("font", &Text::_font);
    type.Field("fontSize", &Text::_fontSize);
    type.Field("horizontalAlignment", &Text::_horizontal);
    type.Field("verticalAlignment", &Text::_vertical);
    type.Field("wrap", &Text::_wrap);
    type.Field("shrinkToFit", &Text::_shrinkToFit);
    type.Field("lineSpacing", &Text::_lineSpacing);
    type.Method("SetText", &Text::SetString);
}

} // namespace Engine
