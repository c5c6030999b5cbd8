/*
 * Puts the material of the saved colour on a member's renderer at Awake, looking in a static cache
 * first and asking the configuration only on a miss.
 */
#include "game/Crowd/HumanSkinColor.h"

#include "engine/core/GameObject.h"
#include "game/Flow/GameConfig.h"
#include "game/Foundation/Saves.h"

namespace Tavrel {

std::unordered_map<std::string, std::shared_ptr<Engine::Material>> HumanSkinColor::_hashSet;

void HumanSkinColor::Awake() {
    if (!_render) {
        if (Engine::MeshRenderer* found = GetComponentInChildren<Engine::MeshRenderer>(true)) {
            _render = Engine::Ref<Engine::MeshRenderer>(found);
        }
    }
    Engine::MeshRenderer* renderer = _render.Get();
    if (renderer == nullptr) {
        return;
    }
    const std::string& id = Modules::Saves::Saves::SelectedStoreItemColor().Value();
    if (const auto cached = _hashSet.find(id); cached != _hashSet.end()) {
        renderer->SetSharedMaterial(cached->second);
        return;
    }
    if (std::shared_ptr<Engine::Material> material = GameConfig::GetSelectedSkinMaterial(id)) {
        // The renderer is given the material before the pointer is moved into the cache; in the
        // reverse order it would receive an empty one.
        renderer->SetSharedMaterial(material);
        _hashSet.emplace(id, std::move(material));
    }
}

} // namespace Tavrel
