/*
 * Turns the object tree under a canvas into placed rectangles and a flat draw order, then turns
 * that order into vertices grouped by texture and clip. Run starts at the canvas rectangle and
 * Visit recurses, handing group and clip down by value so that siblings do not affect each other.
 * The build or patch that follows works from the recorded entries without walking the tree, so it
 * needs a layout whose pointers still hold.
 */
#include "engine/ui/CanvasLayout.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SafeAreaRect.h"

namespace Engine {

// An object's interface components, sorted by one pass over its component list.
struct CanvasLayout::NodeParts {
    RectTransform* rect = nullptr;
    Graphic* graphic = nullptr;
    CanvasGroup* group = nullptr;
    Mask* mask = nullptr;
    LayoutGroup* layout = nullptr;
    SafeAreaRect* safeArea = nullptr;
    bool nestedCanvas = false;
};

namespace {

CanvasLayout::NodeParts PartsOf(const GameObject& object) {
    CanvasLayout::NodeParts parts;
    for (int i = 0; i < object.GetComponentCount(); ++i) {
        Component& component = object.GetComponentAt(i);
        if (component.IsDestroying()) {
            continue;
        }
        auto* behaviour = dynamic_cast<UiBehaviour*>(&component);
        if (behaviour == nullptr) {
            continue;
        }
        const bool enabled = behaviour->IsEnabled();
        switch (behaviour->Role()) {
        case UiRole::RectTransform:
            // The rectangle counts even when disabled, and so does a nested canvas below; the
            // other parts must be enabled. With several graphics the first enabled one wins, while
            // for groups, masks and layouts the last does.
            parts.rect = static_cast<RectTransform*>(behaviour);
            break;
        case UiRole::Graphic:
            if (enabled && parts.graphic == nullptr) {
                parts.graphic = static_cast<Graphic*>(behaviour);
            }
            break;
        case UiRole::CanvasGroup:
            parts.group = enabled ? static_cast<CanvasGroup*>(behaviour) : parts.group;
            break;
        case UiRole::Mask:
            parts.mask = enabled ? static_cast<Mask*>(behaviour) : parts.mask;
            break;
        case UiRole::LayoutGroup:
            parts.layout = enabled ? static_cast<LayoutGroup*>(behaviour) : parts.layout;
            break;
        case UiRole::SafeArea:
            parts.safeArea = enabled ? static_cast<SafeAreaRect*>(behaviour) : parts.safeArea;
            break;
        case UiRole::Canvas:
            parts.nestedCanvas = true;
            break;
        case UiRole::Other:
            break;
        }
    }
    return parts;
}

} // namespace

// `parts.rect` must be non-null and already placed, because children are placed from its
// rectangle, local size and scale.
void CanvasLayout::Visit(Canvas& canvas, const GameObject& object, const NodeParts& parts, int group,
                         UiRect clip, bool clipped) {
    RectTransform& rect = *parts.rect;
    if (parts.group != nullptr) {
        canvas._groups.push_back({parts.group, group, parts.group->alpha});
        group = static_cast<int>(canvas._groups.size()) - 1;
    }
    if (parts.graphic != nullptr && (parts.mask == nullptr || parts.mask->showMaskGraphic)) {
        // Handed back to the graphic as the slot that MarkGraphicDirty later checks.
        parts.graphic->_drawIndex = static_cast<int>(canvas._drawOrder.size());
        canvas._drawOrder.push_back({parts.graphic, &rect, group, clip, clipped});
    }
    if (parts.mask != nullptr) {
        // Narrowed after the graphic was recorded, so a mask clips its descendants but not its own
        // graphic. A mask spanning x 60 to 200 inside a clip from 0 to 100 leaves 60 to 100.
        clip = clipped ? clip.Intersect(rect.GetRect()) : rect.GetRect();
        clipped = true;
    }
    if (parts.layout != nullptr) {
        // Comes before the loop because the children's Place must see what the arranging set.
        parts.layout->Arrange(rect);
    }
    const Transform& transform = object.GetTransform();
    for (int i = 0; i < transform.GetChildCount(); ++i) {
        const GameObject& child = transform.GetChild(i).GetGameObject();
        if (!child.IsActiveInHierarchy() || child.IsDestroying()) {
            continue;
        }
        const NodeParts childParts = PartsOf(child);
        if (childParts.rect == nullptr || childParts.nestedCanvas) {
            continue;
        }
        if (childParts.safeArea != nullptr) {
            childParts.safeArea->Apply(canvas, *childParts.rect);
        }
        childParts.rect->Place(rect.GetRect(), rect.GetLocalSize(), rect.GetWorldScale());
        Visit(canvas, child, childParts, group, clip, clipped);
    }
}

void CanvasLayout::Run(Canvas& canvas) {
    // Emptied before the early return, so a canvas without a rectangle keeps no entries from an
    // earlier layout.
    canvas._drawOrder.clear();
    canvas._groups.clear();
    const GameObject& object = canvas.GetGameObject();
    const NodeParts parts = PartsOf(object);
    if (parts.rect == nullptr) {
        return; // a canvas without a RectTransform lays nothing out (the builders add one)
    }
    const Vector2 size = canvas.GetSize();
    if (canvas.IsScreenSpace()) {
        parts.rect->Drive({0.0f, 0.0f}, {0.0f, 0.0f}, size * parts.rect->GetPivot(), size);
    }
    parts.rect->_scale = {1.0f, 1.0f};
    // The canvas rectangle starts at the canvas origin (world space: placed by GetWorldMatrix).
    parts.rect->Place({0.0f, 0.0f, 0.0f, 0.0f}, {0.0f, 0.0f}, {1.0f, 1.0f});
    // Written after Place, overriding what it worked out from the empty parent, so that the root
    // spans exactly the canvas size.
    parts.rect->_rect = {0.0f, 0.0f, size.x, size.y};
    parts.rect->_localSize = size;
    Visit(canvas, object, parts, -1, {}, false);
}

namespace {

// Appends or overwrites `geometry` as canvas vertices: pixels for screen space, group alpha applied.
void Emit(const std::vector<UiVertex>& geometry, float scale, float alpha, UiVertex* out) {
    // Each vertex is copied by value, leaving the graphic's own geometry unscaled. A patch
    // therefore starts from the unfaded colour again and does not multiply alpha twice. `out`
    // needs room for the whole list.
    for (UiVertex vertex : geometry) {
        vertex.position *= scale;
        vertex.local *= scale;
        vertex.halfSize *= scale;
        vertex.radius *= scale;
        vertex.color.w *= alpha;
        *out++ = vertex;
    }
}

UiRect ClipInPixels(const CanvasDrawEntry& entry, float scale) {
    // Unclipped entries share one default rectangle, so the clip comparison in BuildBatches does
    // not separate them.
    return entry.clipped ? UiRect{entry.clip.x * scale, entry.clip.y * scale, entry.clip.width * scale,
                                  entry.clip.height * scale}
                         : UiRect{};
}

} // namespace

void CanvasLayout::BuildBatches(Canvas& canvas) {
    canvas._vertices.clear();
    canvas._batches.clear();
    const float scale = canvas.GetScaleFactor();
    for (Canvas::GroupEntry& entry : canvas._groups) {
        // UpdateBatches compares against this value to notice a fade.
        entry.alphaSeen = entry.group->alpha;
    }
    for (CanvasDrawEntry& entry : canvas._drawOrder) {
        // Reset first, so an entry skipped below reads as not drawn and a later patch of it asks
        // for a full build.
        entry.firstVertex = -1;
        entry.vertexCount = 0;
        entry.batch = -1;
        const float alpha = canvas.GetGroupAlpha(entry.group);
        if (alpha <= 0.0f || (entry.clipped && (entry.clip.width <= 0.0f || entry.clip.height <= 0.0f))) {
            continue;
        }
        const std::vector<UiVertex>& geometry = entry.graphic->GetGeometry(entry.rect->GetRect(), scale);
        if (geometry.empty()) {
            continue;
        }
        std::shared_ptr<const Image> texture = entry.graphic->GetTexture();
        const int page = entry.graphic->GetAtlasPage();
        const bool textured = texture != nullptr || page >= 0;
        const UiRect clip = ClipInPixels(entry, scale);
        // A new batch when the clip changes, or when this graphic samples a texture other than the
        // one the current batch has taken; plain colour joins any batch.
        UiBatch* current = canvas._batches.empty() ? nullptr : &canvas._batches.back();
        // Only the last batch is considered, which preserves draw order: texture A, plain colour,
        // A make one batch, but textures A, B, A make three.
        const bool fits = current != nullptr && current->clipped == entry.clipped && current->clip == clip &&
                          (!textured || !current->HasTexture() ||
                           (current->texture == texture && current->atlasPage == page));
        if (!fits) {
            canvas._batches.push_back(
                {nullptr, -1, clip, entry.clipped, static_cast<int>(canvas._vertices.size()), 0});
            current = &canvas._batches.back();
        }
        // A batch opened by plain colour takes the first texture that joins it and keeps it from
        // then on.
        if (textured && !current->HasTexture()) {
            current->texture = std::move(texture);
            current->atlasPage = page;
        }
        entry.firstVertex = static_cast<int>(canvas._vertices.size());
        entry.vertexCount = static_cast<int>(geometry.size());
        entry.batch = static_cast<int>(canvas._batches.size()) - 1;
        // Resizing may move the storage, so the write address is taken from data() afterwards.
        canvas._vertices.resize(canvas._vertices.size() + geometry.size());
        Emit(geometry, scale, alpha, canvas._vertices.data() + entry.firstVertex);
        current->vertexCount += entry.vertexCount;
    }
}

bool CanvasLayout::PatchBatches(Canvas& canvas) {
    const float scale = canvas.GetScaleFactor();
    for (const int index : canvas._dirtyEntries) {
        const CanvasDrawEntry& entry = canvas._drawOrder[static_cast<size_t>(index)];
        if (entry.firstVertex < 0) {
            return false; // was not drawn: the batches change shape
        }
        const std::vector<UiVertex>& geometry = entry.graphic->GetGeometry(entry.rect->GetRect(), scale);
        if (static_cast<int>(geometry.size()) != entry.vertexCount || entry.graphic->IsGeometryStale()) {
            // Entries before this one may already be overwritten; returning false makes the caller
            // rebuild all the vertices, so nothing has to be undone.
            return false;
        }
        const UiBatch& batch = canvas._batches[static_cast<size_t>(entry.batch)];
        const int page = entry.graphic->GetAtlasPage();
        const std::shared_ptr<const Image> texture = entry.graphic->GetTexture();
        // Colour-only geometry matches any batch, so the texture is compared only when there is
        // one.
        if ((texture != nullptr || page >= 0) && (batch.texture != texture || batch.atlasPage != page)) {
            return false;
        }
        Emit(geometry, scale, canvas.GetGroupAlpha(entry.group), canvas._vertices.data() + entry.firstVertex);
    }
    // New glyphs may have grown the atlas and moved the glyphs of other texts.
    return !canvas.AnyGeometryStale();
}

} // namespace Engine
