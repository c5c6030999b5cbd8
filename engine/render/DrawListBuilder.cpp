/*
 * Turns the renderers of one frame into the instance array and batch lists of a DrawList. Build
 * first walks the renderers, collecting entries and counting instances per batch; BatchOf finds or
 * opens the batch through a hash table that opaque and shadow keys share. Scatter then lays the
 * counted batches out as contiguous ranges, opaque before shadows, and the sorted transparent
 * entries are appended last. The table must be empty again when Build ends, since its batch
 * indices mean nothing in the next list.
 */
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
    // Static so that its address stays the same, which lets renderers without a material share a
    // batch.
    static const Material material("Default");
    return material;
}

} // namespace

namespace {

// mask is the table size minus one, and the size must be a power of two: it begins at 256 and only
// doubles. The shift folds high bits down because the mask keeps only low ones.
size_t SlotOf(const Mesh* mesh, const Material* material, size_t mask) {
    const auto a = reinterpret_cast<uintptr_t>(mesh);
    const auto b = reinterpret_cast<uintptr_t>(material);
    uint64_t h = (static_cast<uint64_t>(a) * 0x9e3779b97f4a7c15ULL) ^
                 (static_cast<uint64_t>(b) * 0xc2b2ae3d27d4eb4fULL);
    h ^= h >> 29;
    return static_cast<size_t>(h) & mask;
}

} // namespace

// Doubles the table and reinserts the keys. They are already distinct, so a probe looks only for
// an empty slot; _usedSlots is rebuilt because the positions change.
void DrawListBuilder::Grow() {
    std::vector<Slot> old = std::move(_slots);
    _slots.assign(old.size() * 2, Slot{});
    _usedSlots.clear();
    const size_t mask = _slots.size() - 1;
    for (const Slot& slot : old) {
        if (slot.mesh == nullptr) {
            continue;
        }
        size_t i = SlotOf(slot.mesh, slot.material, mask);
        while (_slots[i].mesh != nullptr) {
            i = (i + 1) & mask;
        }
        _slots[i] = slot;
        _usedSlots.push_back(static_cast<uint32_t>(i));
    }
}

uint32_t DrawListBuilder::BatchOf(std::vector<DrawBatch>& batches, const std::shared_ptr<Mesh>& mesh,
                                  const Material* material) {
    size_t mask = _slots.size() - 1;
    size_t i = SlotOf(mesh.get(), material, mask);
    // The search ends at an empty slot at the latest, and there is one because the table is at
    // most half full.
    while (_slots[i].mesh != nullptr) {
        if (_slots[i].mesh == mesh.get() && _slots[i].material == material) {
            ++batches[_slots[i].batch].instanceCount;
            return _slots[i].batch;
        }
        i = (i + 1) & mask;
    }
    // A new key; the table stays at most half full so probes stay short.
    if ((_usedSlots.size() + 1) * 2 > _slots.size()) {
        // With 256 slots the 129th key leads here, as 129 * 2 exceeds 256. The free slot found
        // above belongs to the old table, so it is searched for again.
        Grow();
        mask = _slots.size() - 1;
        i = SlotOf(mesh.get(), material, mask);
        while (_slots[i].mesh != nullptr) {
            i = (i + 1) & mask;
        }
    }
    const auto batch = static_cast<uint32_t>(batches.size());
    _slots[i] = Slot{mesh.get(), material, batch};
    _usedSlots.push_back(static_cast<uint32_t>(i));
    batches.push_back(DrawBatch{mesh, material, 0, 1});
    return batch;
}

// Gives each batch its range of instances (in batch order) and copies the entries into place.
void DrawListBuilder::Scatter(std::vector<DrawBatch>& batches, const std::vector<Entry>& entries,
                              DrawList& out) {
    uint32_t next = static_cast<uint32_t>(out.instances.size());
    for (DrawBatch& batch : batches) {
        // Counts of 2 and 3 with next at 0 give first instances 0 and 2, and next ends at 5.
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
        const MeshFilter* filter = renderer->GetMeshFilter();
        if (filter == nullptr || filter->GetMesh() == nullptr) {
            continue;
        }
        const std::shared_ptr<Mesh>& mesh = filter->GetMesh();
        const Matrix4x4& model = renderer->GetTransform().GetLocalToWorldMatrix();
        const std::vector<std::shared_ptr<Material>>& materials = renderer->GetSharedMaterials();
        // A renderer with no materials still gets one slot, drawn with the default material.
        const size_t slots = std::max<size_t>(materials.size(), 1);
        for (size_t slot = 0; slot < slots; ++slot) {
            const Material* material =
                slot < materials.size() && materials[slot] ? materials[slot].get() : &DefaultMaterial();
            const InstanceData data{model, renderer->tint * material->GetColor(),
                                    Vector4(renderer->uvOffset, 0.0f, 0.0f)};
            if (material->renderMode == RenderMode::Transparent) {
                const Vector3 position(model[3]);
                const float depth = glm::dot(position - view.cameraPosition, view.cameraForward);
                // The entry keeps the address of the shared pointer, so that pointer must stay in
                // place until the last loop copies it.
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
        // One shadow per renderer however many materials it has, transparent ones included.
        if (renderer->castShadows) {
            const InstanceData data{model, Color(1.0f), Vector4(0.0f)};
            if (perRendererBatches) {
                out.shadows.push_back(DrawBatch{mesh, nullptr, 0, 1});
                _shadowEntries.push_back({static_cast<uint32_t>(out.shadows.size() - 1), data});
            } else {
                _shadowEntries.push_back({BatchOf(out.shadows, mesh, nullptr), data});
            }
        }
    }
    // Clears only the slots in use, so the cost follows the number of batches, not the table size.
    for (const uint32_t slot : _usedSlots) {
        _slots[slot] = Slot{};
    }
    _usedSlots.clear();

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
        // Only a neighbour in the sorted order may join; merging across another batch would break
        // the far-to-near order.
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
