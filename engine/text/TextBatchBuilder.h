#pragma once
// TextBatchBuilder: the CPU half of drawing labels — lays out the labels that changed and builds
// one vertex array of glyph quads for a camera, in batches per atlas page. No GL: the renderer's
// TextRenderer uploads and draws the result, and the benchmark and tests use it headless.
//
// Order: by sortingOrder, then far to near along the camera's forward (ties keep list order);
// consecutive quads on the same page share a batch, so labels on one page are one draw call.
// Labels are laid out before any vertex is built: when a layout grows an atlas page, the labels
// laid out earlier in the frame are laid out again, so every UV of the frame is current.
// Keeps its buffers between frames. Main thread only.
#include "engine/core/MathTypes.h"
#include "engine/text/TextLayout.h"

#include <cstdint>
#include <vector>

namespace Engine {

class FontLibrary;
class TextMesh;

/// One corner of a glyph quad: world position, atlas texel, colour (RGBA8, R in the low byte).
struct TextVertex {
    Vector3 position{0.0f};
    glm::vec2 uv{0.0f};
    uint32_t color = 0xFFFFFFFFu;
};

/// `vertexCount` vertices from `firstVertex` (two triangles per quad) on atlas page `page`.
struct TextBatch {
    int page = 0;
    uint32_t firstVertex = 0;
    uint32_t vertexCount = 0;
};

struct TextDrawList {
    std::vector<TextVertex> vertices;
    std::vector<TextBatch> batches;
    int labels = 0;  // labels drawn
    int layouts = 0; // layouts made while building
};

/// The camera the labels face: its position and its world axes.
struct TextView {
    Vector3 cameraPosition{0.0f};
    Vector3 cameraRight{1.0f, 0.0f, 0.0f};
    Vector3 cameraUp{0.0f, 1.0f, 0.0f};
    Vector3 cameraForward{0.0f, 0.0f, 1.0f};
};

class TextBatchBuilder {
public:
    static constexpr uint32_t VERTICES_PER_QUAD = 6;

    /// Replaces `out` with the quads of `labels` (empty texts and invisible labels are skipped).
    void Build(const std::vector<TextMesh*>& labels, const TextView& view, FontLibrary& fonts,
               TextDrawList& out);

private:
    struct Entry {
        const TextMesh* label;
        float depth;
        int index;
    };

    void Append(const TextMesh& label, const TextView& view, TextDrawList& out) const;

    TextLayout _layout;
    std::vector<Entry> _order;
};

} // namespace Engine
