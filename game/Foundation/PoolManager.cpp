#include "game/Foundation/PoolManager.h"

#include "engine/core/GameObject.h"

namespace MyUtilites {

PoolManager::Stack PoolManager::_listGO;
PoolManager::Stack PoolManager::_listPS;

void PoolManager::SetBehaviour(Engine::Component& component) {
    Put(component, _listGO);
}

void PoolManager::SetComponent(Engine::Component& component) {
    Put(component, _listPS);
}

void PoolManager::ResetForTests() {
    _listGO = Stack();
    _listPS = Stack();
}

void PoolManager::Put(Engine::Component& component, Stack& stack) {
    // The handle is taken first: the deactivation's callbacks may destroy the component.
    const Engine::Ref<Engine::Component> handle(component);
    component.GetGameObject().SetActive(false);
    stack.push(handle);
}

} // namespace MyUtilites
