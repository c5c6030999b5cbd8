/*
 * Keeps one shared fight point alive across scenes.
 */
#include "game/Crowd/PointFight.h"

#include "engine/core/GameObject.h"

namespace Tavrel {

Engine::Ref<PointFight> PointFight::_instance;

PointFight* PointFight::Instance() {
    return _instance.Get();
}

void PointFight::Awake() {
    if (_instance) {
        DestroyImmediate(&GetGameObject());
        // Must leave at once: this component's own object was just destroyed.
        return;
    }
    _instance = Engine::Ref<PointFight>(this);
    DontDestroyOnLoad(&GetGameObject());
}

} // namespace Tavrel
