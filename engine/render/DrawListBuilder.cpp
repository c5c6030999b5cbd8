#include "engine/render/DrawListBuilder.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

#include <algorithm>
#include <functional>

namespace Engine {

namespace {

// Drawn where a renderer has no material (or a null slot): plain white.
const Material& DefaultMaterial() {
    static const Material material("Default");
    return material;
}

} // namespace

size_t DrawListBuilder::KeyHash::operator()(const Key& key) const {
    const size_t a = std::hash<const void*>{}(key.mesh);
    const size_t b = std::hash<const void*>{}(key.material);
    return a ^ (b + 0x9e3779b97f4a7c15ULL + (a << 6) + (a >> 2));
}

uint32_t DrawListBuilder::BatchOf(std::vector<DrawBatch>& batches, const std::shared_ptr<Mesh>& mesh,
                                  const Material* material) {
    const auto [it, inserted] = _batchIndex.try_emplace(Key{mesh.get(), material}, 0u);
    if (inserted) {
        it->second = static_cast<uint32_t>(batches.size());
        DrawBatch batch;
        batch.mesh = mesh;
        batch.material = material;
        batches.push_back(std::move(batch));
    }
    ++batches[it->second].instanceCount;
    return it->second;
}

// Gives each batch its range of instances (in batch order) and copies the entries into place.
void DrawListBuilder::Scatter(std::vector<DrawBatch>& batches, const std::vector<Entry>& entries,
                              DrawList& out) {
    uint32_t next = static_cast<uint32_t>(out.instances.size());
    for (DrawBatch& batch : batches) {
        batch.firstInstance = next;
        next += batch.instanceCount;
        batch.instanceCount = 0; // counts again while placing
    }
    out.instances.resize(next);
    for (const Entry& entry : entries) {
        DrawBatch& batch = batches[entry.batch];
        out.instances[batch.firstInstance + batch.instanceCount++] = entry.data;
    }
}

void DrawListBuilder::Build(const std::vector<MeshRenderer*>& renderers, const DrawListView& view,
                            DrawList& out) {
    out.Clear();
    _opaqueEntries.clear();
    _shadowEntries.clear();
    _transparentEntries.clear();

    for (MeshRenderer* renderer : renderers) {
        const MeshFilter* filter = renderer->GetComponent<MeshFilter>();
        if (filter == nullptr || filter->GetMesh() == nullptr) {
            continue;
        }
        const std::shared_ptr<Mesh>& mesh = filter->GetMesh();
        const Matrix4x4& model = renderer->GetTransform().GetLocalToWorldMatrix();
        const std::vector<std::shared_ptr<Material>>& materials = renderer->GetSharedMaterials();
        const size_t slots = std::max<size_t>(materials.size(), 1);
        for (size_t slot = 0; slot < slots; ++slot) {
            const Material* material =
                slot < materials.size() && materials[slot] ? materials[slot].get() : &DefaultMaterial();
            const InstanceData data{model, renderer->tint * material->GetColor()};
            if (material->renderMode == RenderMode::Transparent) {
                const Vector3 position(model[3]);
                const float depth = glm::dot(position - view.cameraPosition, view.cameraForward);
                _transparentEntries.push_back({renderer->sortingOrder, depth, &mesh, material, data});
                continue;
            }
            if (perRendererBatches) {
                out.opaque.push_back(DrawBatch{mesh, material, 0, 1});
                _opaqueEntries.push_back({static_cast<uint32_t>(out.opaque.size() - 1), data});
            } else {
                _opaqueEntries.push_back({BatchOf(out.opaque, mesh, material), data});
            }
        }
        if (renderer->castShadows) {
            const InstanceData data{model, Color(1.0f)};
            if (perRendererBatches) {
                out.shadows.push_back(DrawBatch{mesh, nullptr, 0, 1});
                _shadowEntries.push_back({static_cast<uint32_t>(out.shadows.size() - 1), data});
            } else {
                _shadowEntries.push_back({BatchOf(out.shadows, mesh, nullptr), data});
            }
        }
    }
    // Opaque and shadow keys never collide: shadow keys have a null material.
    _batchIndex.clear();

    Scatter(out.opaque, _opaqueEntries, out);
    Scatter(out.shadows, _shadowEntries, out);

    // Transparent: a sorting order ahead of depth, then far to near; stable for equal keys.
    std::stable_sort(_transparentEntries.begin(), _transparentEntries.end(),
                     [](const TransparentEntry& a, const TransparentEntry& b) {
                         if (a.sortingOrder != b.sortingOrder) {
                             return a.sortingOrder < b.sortingOrder;
                         }
                         return a.depth > b.depth;
                     });
    for (const TransparentEntry& entry : _transparentEntries) {
        const bool joins = !perRendererBatches && !out.transparent.empty() &&
                           out.transparent.back().mesh.get() == entry.mesh->get() &&
                           out.transparent.back().material == entry.material;
        if (joins) {
            ++out.transparent.back().instanceCount;
        } else {
            out.transparent.push_back(
                DrawBatch{*entry.mesh, entry.material, static_cast<uint32_t>(out.instances.size()), 1});
        }
        out.instances.push_back(entry.data);
    }
}

} // namespace Engine
