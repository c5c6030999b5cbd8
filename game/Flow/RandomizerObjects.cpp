/*
 * Switches a list of scene objects by index or by random draw, leaving at most one of them active.
 */
#include "game/Flow/RandomizerObjects.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"

namespace Tavrel {

void RandomizerObjects::ApplayEquipment(int i) {
    _selectIndex = i;
    // All go off first, so an object listed twice still ends active when either index is chosen.
    for (const Engine::Ref<Engine::GameObject>& entry : _available) {
        if (Engine::GameObject* object = entry.Get()) {
            object->SetActive(false);
        }
    }
    if (i >= 0 && i < static_cast<int>(_available.size())) {
        if (Engine::GameObject* chosen = _available[static_cast<size_t>(i)].Get()) {
            chosen->SetActive(true);
        }
    }
}

int RandomizerObjects::RandomizeEqipment() {
    const int i = Engine::Random::Range(0, static_cast<int>(_available.size()));
    ApplayEquipment(i);
    return i;
}

} // namespace Tavrel
