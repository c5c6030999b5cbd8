/*
 * Keeps a canvas's layout and vertex batches current by redoing only what has been marked stale. A
 * layout pass marks the batches stale, so UpdateBatches brings the layout up to date first, then
 * patches single graphics in place or, when that is not enough, builds everything again. Sizes,
 * safe area and insets of a screen-space canvas come from the screen's pixels divided by one scale
 * factor. Enabled canvases sit in a shared list, from which the draw order is sorted on request.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasLayout.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiScreen.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

namespace Engine {

namespace {

std::vector<Canvas*>& EnabledCanvases() {
    static std::vector<Canvas*> canvases;
    return canvases;
}

// Starts at 1 and never repeats, so a canvas that is switched off and on again moves above others
// of equal sorting order.
uint64_t NextEnableSerial() {
    static uint64_t serial = 0;
    return ++serial;
}

} // namespace

// Copies the settings only. The draw order and groups hold pointers into the other canvas's tree,
// so the copy starts with empty lists and both dirty flags set, and joins the enabled list in its
// own OnEnable.
Canvas::Canvas(const Canvas& other)
    : UiBehaviour(other), renderMode(other.renderMode), referenceResolution(other.referenceResolution),
      matchWidthOrHeight(other.matchWidthOrHeight), sortingOrder(other.sortingOrder),
      worldUnitsPerUnit(other.worldUnitsPerUnit) {}

Canvas::~Canvas() {
    std::erase(EnabledCanvases(), this);
}

float Canvas::GetScaleFactor() const {
    if (!IsScreenSpace()) {
        return 1.0f;
    }
    const Vector2Int screen = UiScreen::Size();
    // The lower bound of 1 keeps a zero or negative reference size from reaching the division and
    // the logarithm.
    const float byWidth = static_cast<float>(screen.x) / std::max(referenceResolution.x, 1.0f);
    const float byHeight = static_cast<float>(screen.y) / std::max(referenceResolution.y, 1.0f);
    const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    // A weighted geometric mean. With factors 2 and 0.5 at match 0.5 the logarithms 1 and -1
    // cancel and the scale is 1, where a plain average would give 1.25.
    return std::exp2(std::log2(byWidth) * (1.0f - match) + std::log2(byHeight) * match);
}

Vector2 Canvas::GetSize() const {
    if (!IsScreenSpace()) {
        const RectTransform* rect = GetComponent<RectTransform>();
        return rect != nullptr ? rect->GetSizeDelta() : Vector2(0.0f);
    }
    return Vector2(UiScreen::Size()) / GetScaleFactor();
}

UiRect Canvas::GetSafeArea() const {
    if (!IsScreenSpace()) {
        const Vector2 size = GetSize();
        return {0.0f, 0.0f, size.x, size.y};
    }
    const UiRect pixels = UiScreen::SafeArea();
    const float scale = GetScaleFactor();
    return {pixels.x / scale, pixels.y / scale, pixels.width / scale, pixels.height / scale};
}

float Canvas::GetBottomUnsafeHeight() const {
    return GetSafeArea().y;
}

float Canvas::GetTopUnsafeHeight() const {
    const UiRect safe = GetSafeArea();
    // With a height of 2147, a safe area from 60 and 2000 high leaves 87 units at the top. The
    // clamp absorbs a slightly negative rounding result.
    return std::max(0.0f, GetSize().y - (safe.y + safe.height));
}

Matrix4x4 Canvas::GetWorldMatrix() const {
    const Vector2 size = GetSize();
    const RectTransform* rect = GetComponent<RectTransform>();
    const Vector2 pivot = rect != nullptr ? rect->GetPivot() : Vector2(0.5f);
    Matrix4x4 matrix = GetTransform().GetLocalToWorldMatrix();
    matrix = glm::scale(matrix, Vector3(worldUnitsPerUnit, worldUnitsPerUnit, worldUnitsPerUnit));
    // Each glm call multiplies on the right, so a point is shifted first, then scaled, then placed
    // by the Transform. For a 200 x 40 rectangle with a centred pivot, the point (100, 20) lands
    // on the Transform's origin.
    return glm::translate(matrix, Vector3(-size * pivot, 0.0f));
}

void Canvas::MarkLayoutDirty() {
    _layoutDirty = true;
    _batchDirty = true;
}

bool Canvas::IsLayoutDirty() const {
    // Screen changes are noticed by comparing version numbers here, so nobody has to notify the
    // canvases. World-space ones do not depend on the screen and skip the test.
    return _layoutDirty || (IsScreenSpace() && _screenVersion != UiScreen::Version());
}

void Canvas::UpdateLayout() {
    if (IsLayoutDirty()) {
        RebuildLayout();
    }
}

void Canvas::RebuildLayout() {
    CanvasLayout::Run(*this);
    _screenVersion = UiScreen::Version();
    _layoutDirty = false;
    _batchDirty = true;
}

void Canvas::UpdateBatches() {
    UpdateLayout();
    // Fades write `alpha` directly: a changed group alpha is a new batch.
    for (const GroupEntry& entry : _groups) {
        _batchDirty = _batchDirty || entry.alphaSeen != entry.group->alpha;
    }
    // Patching is tried only when nothing else asks for a full build. A failed patch may leave
    // vertices half written, so it must fall through to the build below.
    if (!_batchDirty && !_dirtyEntries.empty()) {
        _batchDirty = !CanvasLayout::PatchBatches(*this);
        if (!_batchDirty) {
            ++_batchVersion;
        }
    }
    // Either the patch has used these indices or the full build replaces them. Kept longer, they
    // could point at other graphics after the next layout.
    _dirtyEntries.clear();
    if (_batchDirty) {
        CanvasLayout::BuildBatches(*this);
        // A text rasterising new glyphs may grow the atlas and move the glyphs of texts already
        // copied: build once more with the grown atlas (it only grows so far).
        for (int pass = 0; pass < 2 && AnyGeometryStale(); ++pass) {
            CanvasLayout::BuildBatches(*this);
        }
        _batchDirty = false;
        ++_batchVersion;
    }
}

void Canvas::MarkGraphicDirty(const Graphic& graphic, int drawIndex) {
    // The graphic remembers its index from an earlier layout, so it may be out of range or belong
    // to another graphic by now. Comparing addresses catches that, and a full build is the
    // fallback.
    if (drawIndex < 0 || static_cast<size_t>(drawIndex) >= _drawOrder.size() ||
        _drawOrder[static_cast<size_t>(drawIndex)].graphic != &graphic) {
        _batchDirty = true;
        return;
    }
    if (_batchDirty) {
        return; // everything is built again anyway
    }
    // Without a renderer (headless runs) nothing builds the batches: a graphic changing every
    // frame would grow the list for ever. Past one entry per graphic, building all is as cheap.
    if (_dirtyEntries.size() >= _drawOrder.size()) {
        _dirtyEntries.clear();
        _batchDirty = true;
        return;
    }
    // Repeated marks of one graphic are not merged: with three entries in the draw order, a fourth
    // mark turns into a full build even if all came from the same graphic.
    _dirtyEntries.push_back(drawIndex);
}

bool Canvas::AnyGeometryStale() const {
    return std::any_of(_drawOrder.begin(), _drawOrder.end(),
                       [](const CanvasDrawEntry& entry) { return entry.graphic->IsGeometryStale(); });
}

float Canvas::GetGroupAlpha(int group) const {
    float alpha = 1.0f;
    while (group >= 0) {
        const GroupEntry& entry = _groups[static_cast<size_t>(group)];
        // The group's own alpha counts before its flag is looked at: 0.5 inside 0.8 gives 0.4, but
        // stays 0.5 when the inner group ignores its parents.
        alpha *= entry.group->alpha;
        group = entry.group->ignoreParentGroups ? -1 : entry.parent;
    }
    return alpha;
}

void Canvas::OnEnable() {
    EnabledCanvases().push_back(this);
    _enableSerial = NextEnableSerial();
    MarkLayoutDirty();
}

void Canvas::OnDisable() {
    std::erase(EnabledCanvases(), this);
}

// Sorts a copy, leaving the shared list in enabling order. The serial decides ties because
// std::sort does not keep equal elements in order. The returned reference is to one static list,
// so a nested call reorders it under a caller still iterating.
const std::vector<Canvas*>& Canvas::InDrawOrder() {
    static std::vector<Canvas*> canvases;
    canvases = EnabledCanvases();
    std::sort(canvases.begin(), canvases.end(), [](const Canvas* a, const Canvas* b) {
        return a->sortingOrder != b->sortingOrder ? a->sortingOrder < b->sortingOrder
                                                  : a->_enableSerial < b->_enableSerial;
    });
    return canvases;
}

void Canvas::UpdateAllLayouts() {
    // Walks the live list, so no canvas may be enabled or disabled during a layout pass.
    for (Canvas* canvas : EnabledCanvases()) {
        canvas->UpdateLayout();
    }
}

// The same five settings that the copy constructor carries over; a new one belongs in both places.
void Canvas::Reflect(TypeBuilder<Canvas>& type) {
    type.Field("renderMode", &Canvas::renderMode);
    type.Field("referenceResolution", &Canvas::referenceResolution);
    type.Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight);
    type.Field("sortingOrder", &Canvas::sortingOrder);
    type.Field("worldUnitsPerUnit", &Canvas::worldUnitsPerUnit);
}

} // namespace Engine
