/*
 * Fills the first scene with two named objects, each holding one manager component, created
 * strictly in the order written below.
 */
#include "game/Flow/Bootstrap.h"

#include "engine/core/GameObject.h"
#include "game/Flow/GameTimeManager.h"
#include "game/Foundation/EventManager.h"

namespace Tavrel {

void Bootstrap::BuildFirstScene(Engine::World& world) {
    (void)world;
    Engine::GameObject::Create("EventManager").AddComponent<EventManager>();
    Engine::GameObject::Create("GameTimeManager").AddComponent<GameTimeManager>();
}

} // namespace Tavrel
