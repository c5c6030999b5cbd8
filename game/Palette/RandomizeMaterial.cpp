/*
 * Picks one shared material at start-up for the sibling renderer.
 */
#include "game/Palette/RandomizeMaterial.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"

namespace Tavrel::Palitra {

void RandomizeMaterial::Start() {
    _meshRend = Engine::Ref<Engine::MeshRenderer>(GetComponent<Engine::MeshRenderer>());
    Engine::MeshRenderer* renderer = _meshRend.Get();
    // An empty list must stop here, because the draw below would have no valid index.
    if (renderer == nullptr || materials.empty()) {
        return;
    }
    renderer->SetSharedMaterial(
        materials[static_cast<size_t>(Engine::Random::Range(0, static_cast<int>(materials.size())))]);
}

} // namespace Tavrel::Palitra
