/*
 * Build works in strict phases: filter the labels and record their depth, lay them out until the
 * atlas epoch holds still, sort, then append vertices. Append reads the layouts and UVs stored in
 * the labels, so it must not run before the layout loop has settled. Sorting comes before
 * appending because batches are cut wherever the page changes along the draw order.
 */
#include "engine/text/TextBatchBuilder.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/text/FontLibrary.h"
#include "engine/text/TextMesh.h"

#include <algorithm>
#include <cmath>

namespace Engine {
namespace {

uint32_t PackColor(const Color& color) {
    const auto channel = [](float value) {
        // Clamping keeps a value above 1 from spilling into the next channel's bits. For example,
        // (1, 0.5, 0, 1) packs to 0xFF0080FF, as 127.5 rounds to 128.
        return static_cast<uint32_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
    };
    return channel(color.x) | (channel(color.y) << 8) | (channel(color.z) << 16) | (channel(color.w) << 24);
}

} // namespace

void TextBatchBuilder::Build(const std::vector<TextMesh*>& labels, const TextView& view, FontLibrary& fonts,
                             TextDrawList& out) {
    // clear() keeps the vectors' capacity, so a list reused from frame to frame rarely allocates.
    out.vertices.clear();
    out.batches.clear();
    out.labels = 0;
    out.layouts = 0;

    _order.clear();
    for (size_t i = 0; i < labels.size(); ++i) {
        const TextMesh* label = labels[i];
        if (label->GetText().empty() || label->color.w <= 0.0f) {
            continue;
        }
        // Depth is measured along the forward axis, not as straight distance: with forward (0, 0,
        // 1), a label at z 5 and a camera at z 2 give 3. Labels behind the camera get a negative
        // depth and are not dropped here.
        const float depth =
            glm::dot(label->GetTransform().GetPosition() - view.cameraPosition, view.cameraForward);
        _order.push_back({label, depth, static_cast<int>(i)});
    }
    // Layout first, again while the atlas keeps growing under the frame's earlier layouts (a
    // second pass rasterises nothing new, so this ends after one more pass at most).
    for (;;) {
        // Read before the pass, so a page that doubles during any label's layout shows up as a
        // difference afterwards.
        const uint64_t epoch = fonts.Atlas().Epoch();
        for (const Entry& entry : _order) {
            // Goes back through labels because Entry holds a const pointer. Repeated layouts are
            // counted too, so out.layouts can exceed the number of labels.
            out.layouts += labels[static_cast<size_t>(entry.index)]->UpdateLayout(_layout, fonts) ? 1 : 0;
        }
        if (fonts.Atlas().Epoch() == epoch) {
            break;
        }
    }
    std::sort(_order.begin(), _order.end(), [](const Entry& a, const Entry& b) {
        if (a.label->sortingOrder != b.label->sortingOrder) {
            return a.label->sortingOrder < b.label->sortingOrder;
        }
        if (a.depth != b.depth) {
            return a.depth > b.depth;
        }
        // The list index makes the order total, which std::sort needs for a repeatable result
        // since it is not stable.
        return a.index < b.index;
    });
    for (const Entry& entry : _order) {
        Append(*entry.label, view, out);
    }
}

void TextBatchBuilder::Append(const TextMesh& label, const TextView& view, TextDrawList& out) const {
    const TextLayoutResult& layout = label.GetLayout();
    if (layout.quads.empty()) {
        return;
    }
    ++out.labels;
    const Transform& transform = label.GetTransform();
    const uint32_t color = PackColor(label.color);
    // Both ways reduce to origin + x * axisX + y * axisY.
    Vector3 origin;
    Vector3 axisX;
    Vector3 axisY;
    // A camera-facing label takes only position and scale from its transform; its rotation is
    // ignored. Otherwise the matrix columns supply the axes, with rotation and scale already in
    // them, and column 3 the position.
    if (label.faceCamera) {
        const Vector3 scale = transform.GetLossyScale();
        origin = transform.GetPosition();
        axisX = view.cameraRight * scale.x;
        axisY = view.cameraUp * scale.y;
    } else {
        const Matrix4x4& model = transform.GetLocalToWorldMatrix();
        origin = Vector3(model[3]);
        axisX = Vector3(model[0]);
        axisY = Vector3(model[1]);
    }
    for (const GlyphQuad& quad : layout.quads) {
        // Only neighbouring quads are merged: pages 0, 0, 1, 0 give three batches, because joining
        // the last to the first would change the draw order. A batch can run on across labels, as
        // colour is stored per vertex.
        if (out.batches.empty() || out.batches.back().page != quad.page) {
            out.batches.push_back({quad.page, static_cast<uint32_t>(out.vertices.size()), 0});
        }
        const Vector3 bottomLeft = origin + axisX * quad.min.x + axisY * quad.min.y;
        const Vector3 bottomRight = origin + axisX * quad.max.x + axisY * quad.min.y;
        const Vector3 topLeft = origin + axisX * quad.min.x + axisY * quad.max.y;
        const Vector3 topRight = origin + axisX * quad.max.x + axisY * quad.max.y;
        // Quad y grows upward while v grows downward, so the bottom corners take v from
        // uvBottomRight and the top corners from uvTopLeft.
        const glm::vec2 uvBottomLeft(quad.uvTopLeft.x, quad.uvBottomRight.y);
        const glm::vec2 uvTopRight(quad.uvBottomRight.x, quad.uvTopLeft.y);
        // Clockwise as seen from the front, the world's winding rule.
        out.vertices.push_back({bottomLeft, uvBottomLeft, color});
        out.vertices.push_back({topLeft, quad.uvTopLeft, color});
        out.vertices.push_back({topRight, uvTopRight, color});
        out.vertices.push_back({bottomLeft, uvBottomLeft, color});
        out.vertices.push_back({topRight, uvTopRight, color});
        out.vertices.push_back({bottomRight, quad.uvBottomRight, color});
        out.batches.back().vertexCount += VERTICES_PER_QUAD;
    }
}

} // namespace Engine
