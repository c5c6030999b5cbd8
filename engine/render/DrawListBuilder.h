#pragma once
// DrawListBuilder: gathers the enabled mesh renderers of a frame and batches them — the CPU half
// of the renderer, with no GL, so tests and benchmarks run it anywhere.
//
// Opaque renderers are batched by (mesh, material), shadow casters by mesh, so a crowd costs a
// draw call per distinct mesh frame and material, not per member. With perRendererBatches (a
// debug switch for measuring) every renderer becomes a batch of its own. The builder keeps its
// buffers between frames, so a steady frame does not allocate. Main thread only.
#include "engine/render/DrawList.h"

#include <cstddef>
#include <vector>

namespace Engine {

class MeshRenderer;

struct DrawListView {
    Vector3 cameraPosition{0.0f};
    /// Unit view direction; transparent objects sort by their depth along it.
    Vector3 cameraForward{0.0f, 0.0f, 1.0f};
};

class DrawListBuilder {
public:
    /// Fills `out` (cleared first) from `renderers`; renderers without a mesh draw nothing.
    void Build(const std::vector<MeshRenderer*>& renderers, const DrawListView& view, DrawList& out);

    /// Debug switch: one batch (one draw call) per renderer and material.
    bool perRendererBatches = false;

private:
    // One slot of the open-addressing table from (mesh, material) to a batch; an empty slot has
    // no mesh. Shadow keys have no material, so they never meet opaque keys.
    struct Slot {
        const Mesh* mesh = nullptr;
        const Material* material = nullptr;
        uint32_t batch = 0;
    };
    struct Entry {
        uint32_t batch;
        InstanceData data;
    };
    struct TransparentEntry {
        int sortingOrder;
        float depth;
        const std::shared_ptr<Mesh>* mesh;
        const Material* material;
        InstanceData data;
    };

    uint32_t BatchOf(std::vector<DrawBatch>& batches, const std::shared_ptr<Mesh>& mesh,
                     const Material* material);
    void Scatter(std::vector<DrawBatch>& batches, const std::vector<Entry>& entries, DrawList& out);

    void Grow();

    std::vector<Slot> _slots = std::vector<Slot>(256);
    std::vector<uint32_t> _usedSlots;
    std::vector<Entry> _opaqueEntries;
    std::vector<Entry> _shadowEntries;
    std::vector<TransparentEntry> _transparentEntries;
};

} // namespace Engine
