/*
 * Looks up a material list by key in the PalitraManager and puts it on a mesh renderer, once, in
 * Start.
 */
#include "game/Palette/Coloring.h"

#include "engine/core/GameObject.h"
#include "game/Palette/PalitraManager.h"

namespace Tavrel::Palitra {

void Coloring::InitRenderer() {
    _render = Engine::Ref<Engine::MeshRenderer>(GetComponent<Engine::MeshRenderer>());
}

void Coloring::InitRenderer(const std::string& key) {
    InitRenderer();
    _key = key;
}

void Coloring::Start() {
    if (!_render) {
        InitRenderer();
    }
    PalitraManager* manager = PalitraManager::Instance();
    Engine::MeshRenderer* renderer = _render.Get();
    if (manager == nullptr || renderer == nullptr) {
        return;
    }
    // The reference points into the manager's cache, which is emptied on a theme change, so it is
    // used at once and not stored.
    const Materials& materials = manager->AddColoring(*this);
    if (!materials.empty()) {
        renderer->SetSharedMaterials(materials);
    }
}

} // namespace Tavrel::Palitra
