/*
 * Holds the settings of a world text and lays it out again only when needed. Setters mark the
 * label dirty on a real change, and UpdateLayout rebuilds the stored layout when the label is
 * dirty, the font library differs or the atlas epoch has moved. Enabled labels also stand in one
 * shared list, where _listIndex is the label's slot, or -1 when it is not listed.
 */
#include "engine/text/TextMesh.h"

#include "engine/text/FontLibrary.h"

#include <algorithm>
#include <cassert>

namespace Engine {
namespace {

// The enabled labels. Swap-removal keeps add and remove O(1); each label knows its index.
std::vector<TextMesh*>& EnabledList() {
    static std::vector<TextMesh*> list;
    return list;
}

} // namespace

// The list index is not copied: a copy with the original's slot would remove the wrong label when
// disabled. The layout state also starts from its defaults, so the copy is dirty.
TextMesh::TextMesh(const TextMesh& other)
    : Component(other), color(other.color), sortingOrder(other.sortingOrder), faceCamera(other.faceCamera),
      _text(other._text), _font(other._font), _fontSize(other._fontSize), _horizontal(other._horizontal),
      _vertical(other._vertical), _resolution(other._resolution) {}

TextMesh::~TextMesh() {
    // OnDisable normally took it off the list; a label destroyed without it must not dangle.
    if (_listIndex >= 0) {
        OnDisable();
    }
}

void TextMesh::SetText(std::string_view text) {
    if (text != _text) {
        _text.assign(text);
        _dirty = true;
    }
}

void TextMesh::SetFont(std::string_view fontId) {
    if (fontId != _font) {
        _font.assign(fontId);
        _dirty = true;
    }
}

void TextMesh::SetFontSize(float fontSize) {
    fontSize = fontSize > 0.0f ? fontSize : 0.0f; // also NaN, which would never compare equal
    if (fontSize != _fontSize) {
        _fontSize = fontSize;
        _dirty = true;
    }
}

void TextMesh::SetAlignment(HorizontalAlignment horizontal, VerticalAlignment vertical) {
    if (horizontal != _horizontal || vertical != _vertical) {
        _horizontal = horizontal;
        _vertical = vertical;
        _dirty = true;
    }
}

void TextMesh::SetResolution(float pixelsPerEm) {
    pixelsPerEm = pixelsPerEm >= 1.0f ? pixelsPerEm : 1.0f; // also NaN
    if (pixelsPerEm != _resolution) {
        _resolution = pixelsPerEm;
        _dirty = true;
    }
}

bool TextMesh::UpdateLayout(TextLayout& scratch, FontLibrary& fonts) {
    // The epoch is only comparable within one library's atlas, so the library is checked as well.
    if (!_dirty && _laidOutWith == &fonts && _layout.atlasEpoch == fonts.Atlas().Epoch()) {
        return false;
    }
    TextLayoutDef def;
    def.fontSize = _fontSize;
    def.pixelSize = _resolution;
    def.horizontal = _horizontal;
    def.vertical = _vertical;
    // The box and wrap width keep their zero defaults, so the text aligns on a point and breaks
    // only at '\n'. Layout also stores the atlas epoch that the check above reads.
    scratch.Layout(fonts.GetFont(_font), _text, def, fonts.Atlas(), _layout);
    _laidOutWith = &fonts;
    _dirty = false;
    ++_layoutCount;
    return true;
}

void TextMesh::OnEnable() {
    // Enabling twice would list the label twice with only the second slot known.
    assert(_listIndex < 0);
    std::vector<TextMesh*>& list = EnabledList();
    _listIndex = static_cast<int>(list.size());
    list.push_back(this);
}

void TextMesh::OnDisable() {
    if (_listIndex < 0) {
        return;
    }
    std::vector<TextMesh*>& list = EnabledList();
    TextMesh* last = list.back();
    // With A, B and C listed, removing A puts C in slot 0 and sets C's index to 0. When the label
    // is itself the last one, it is written over itself, so its own index may be set to -1 only
    // after this step.
    list[static_cast<size_t>(_listIndex)] = last;
    last->_listIndex = _listIndex;
    list.pop_back();
    _listIndex = -1;
}

const std::vector<TextMesh*>& TextMesh::Enabled() {
    // This is the live list: enabling or disabling a label while walking it changes its length and
    // order.
    return EnabledList();
}

void TextMesh::Reflect(TypeBuilder<TextMesh>& type) {
    type.Field("text", &TextMesh::_text)
        .Field("font", &TextMesh::_font)
        .Field("fontSize", &TextMesh::_fontSize)
        .Field("horizontalAlignment", &TextMesh::_horizontal)
        .Field("verticalAlignment", &TextMesh::_vertical)
        .Field("resolution", &TextMesh::_resolution)
        .Field("color", &TextMesh::color)
        .Field("sortingOrder", &TextMesh::sortingOrder)
        .Field("faceCamera", &TextMesh::faceCamera);
}

} // namespace Engine
