/*
 * Holds a renderer's material slots and keeps the enabled renderers in one shared list. Each slot
 * has a flag saying whether its material is already this renderer's own copy: the shared setters
 * clear it, while GetMaterial and GetMaterials go through MakeInstance, which copies a slot once
 * and sets it. OnEnable and OnDisable add and remove the renderer, whose _listIndex is -1 while it
 * is off the list.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/render/ArtLibrary.h"

#include "engine/core/GameObject.h"

#include <cassert>

namespace Engine {

namespace {

// The enabled renderers. Swap-removal keeps add and remove O(1); each renderer knows its index.
std::vector<MeshRenderer*>& EnabledList() {
    static std::vector<MeshRenderer*> list;
    return list;
}

} // namespace

// _listIndex and _filter keep their defaults: the copy is not on the list yet and must find the
// filter of its own object.
MeshRenderer::MeshRenderer(const MeshRenderer& other)
    : Component(other), sortingOrder(other.sortingOrder), castShadows(other.castShadows), tint(other.tint),
      uvOffset(other.uvOffset), _materials(other._materials), _instanced(other._instanced) {}

MeshRenderer::~MeshRenderer() {
    // OnDisable normally took it off the list; a renderer destroyed without it must not dangle.
    if (_listIndex >= 0) {
        OnDisable();
    }
}

const std::shared_ptr<Material>& MeshRenderer::GetSharedMaterial() const {
    static const std::shared_ptr<Material> none;
    return _materials.empty() ? none : _materials.front();
}

void MeshRenderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    if (_materials.empty()) {
        _materials.push_back(std::move(material));
        _instanced.push_back(false);
        return;
    }
    _materials.front() = std::move(material);
    _instanced.resize(_materials.size(), false); // materials read from data arrive without flags
    // With the flag cleared, the next GetMaterial copies the new asset instead of handing it out
    // for editing.
    _instanced.front() = false;
}

void MeshRenderer::SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials) {
    _materials = std::move(materials);
    _instanced.assign(_materials.size(), false);
}

Material& MeshRenderer::GetMaterial() {
    if (_materials.empty()) {
        _materials.push_back(nullptr);
        _instanced.push_back(false);
    }
    MakeInstance(0);
    return *_materials.front();
}

const std::vector<std::shared_ptr<Material>>& MeshRenderer::GetMaterials() {
    for (size_t slot = 0; slot < _materials.size(); ++slot) {
        MakeInstance(slot);
    }
    return _materials;
}

void MeshRenderer::MakeInstance(size_t slot) {
    // Materials read from data arrive without their flags.
    _instanced.resize(_materials.size(), false);
    if (_instanced[slot]) {
        return;
    }
    // This refers to the slot itself, so the copy must be finished before the slot is overwritten.
    const std::shared_ptr<Material>& shared = _materials[slot];
    auto copy = shared ? std::make_shared<Material>(*shared) : std::make_shared<Material>("Default");
    copy->SetName(copy->Name() + " (Instance)");
    _materials[slot] = std::move(copy);
    _instanced[slot] = true;
}

void MeshRenderer::OnEnable() {
    assert(_listIndex < 0);
    std::vector<MeshRenderer*>& list = EnabledList();
    _listIndex = static_cast<int>(list.size());
    list.push_back(this);
}

void MeshRenderer::OnDisable() {
    if (_listIndex < 0) {
        return;
    }
    std::vector<MeshRenderer*>& list = EnabledList();
    MeshRenderer* last = list.back();
    // With A, B, C listed, removing A moves C into slot 0 and leaves C, B. If this renderer is
    // itself the last, these two lines only rewrite its own values, so -1 has to be set after
    // them.
    list[static_cast<size_t>(_listIndex)] = last;
    last->_listIndex = _listIndex;
    list.pop_back();
    _listIndex = -1;
}

MeshFilter* MeshRenderer::GetMeshFilter() {
    MeshFilter* filter = _filter.Get();
    if (filter == nullptr) {
        filter = GetComponent<MeshFilter>();
        _filter = filter;
    }
    return filter;
}

// This is the live list: enabling or disabling a renderer while looping over it changes it under
// the loop.
const std::vector<MeshRenderer*>& MeshRenderer::Enabled() {
    return EnabledList();
}

void MeshRenderer::Reflect(TypeBuilder<MeshRenderer>& type) {
    type.Field("materials", &MeshRenderer::_materials);
    type.Field("sortingOrder", &MeshRenderer::sortingOrder);
    type.Field("castShadows", &MeshRenderer::castShadows);
    type.Field("tint", &MeshRenderer::tint);
    type.Field("uvOffset", &MeshRenderer::uvOffset);
}

} // namespace Engine
