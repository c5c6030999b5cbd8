/*
 * Asks the PalitraManager for a scenery template by key and instantiates it once, under its own
 * transform.
 */
#include "game/Palette/ColoringEnv.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/Palette/PalitraManager.h"

namespace Tavrel::Palitra {

void ColoringEnv::Start() {
    PalitraManager* manager = PalitraManager::Instance();
    if (manager == nullptr) {
        return;
    }
    const EnvTemplate& scenery = manager->AddColoring(*this);
    // A null prototype is how a missing key, or having no theme, shows up here.
    if (scenery.Prototype() != nullptr) {
        scenery.Instantiate(GetTransform().GetPosition(), Engine::QUATERNION_IDENTITY, &GetTransform());
    }
}

} // namespace Tavrel::Palitra
