#pragma once
// DrawList: one camera's frame as the GPU will draw it — batches of instances that share a mesh
// and a material, planar-shadow batches that share a mesh, and the transparent objects in their
// drawing order. Built by DrawListBuilder without any GL, drawn by Renderer. The pointers are
// valid only within the frame that built the list.
#include "engine/core/MathTypes.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Engine {

/// Per-instance data as the shaders read it: model matrix, colour (tint × `_Color`) and the
/// renderer's own texture offset (xy, added after the material's `_MainTex` scale and offset; zw
/// unused).
struct InstanceData {
    Matrix4x4 model{1.0f};
    Color color{1.0f};
    Vector4 uvOffset{0.0f};
};

struct DrawBatch {
    /// Keeps the mesh alive and identifies it for the GPU cache.
    std::shared_ptr<Mesh> mesh;
    /// Null for shadow batches.
    const Material* material = nullptr;
    /// Range in DrawList::instances.
    uint32_t firstInstance = 0;
    uint32_t instanceCount = 0;
};

struct DrawList {
    std::vector<InstanceData> instances;
    /// Opaque batches, in order of first appearance.
    std::vector<DrawBatch> opaque;
    /// Planar shadows, one batch per mesh.
    std::vector<DrawBatch> shadows;
    /// Transparent batches in drawing order: sortingOrder ascending, then far to near; runs of
    /// the same mesh and material next to each other share a batch.
    std::vector<DrawBatch> transparent;

    /// Draw calls the batches take (the sky and other passes not included).
    int BatchCount() const { return static_cast<int>(opaque.size() + shadows.size() + transparent.size()); }
    void Clear();
};

} // namespace Engine
