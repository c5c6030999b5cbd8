/*
 * Creates and finds game objects and changes their layer, active flag and components. Creation and
 * lookup go through World::Current(), while an existing object notifies the world it was
 * constructed with, always after updating its own state.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace Engine {
namespace {

// Depth-first search that tests a parent before its children. An inactive object ends its whole
// branch, so nothing beneath it is found.
GameObject* FindInTree(GameObject& object, std::string_view name) {
    if (!object.IsActiveInHierarchy()) {
        return nullptr;
    }
    if (object.GetName() == name) {
        return &object;
    }
    Transform& transform = object.GetTransform();
    for (int i = 0; i < transform.GetChildCount(); ++i) {
        if (GameObject* found = FindInTree(transform.GetChild(i).GetGameObject(), name)) {
            return found;
        }
    }
    return nullptr;
}

} // namespace

GameObject::GameObject(World& world, Scene& scene, std::string_view name)
    : _world(&world), _scene(&scene), _name(name) {}

GameObject::~GameObject() = default;

GameObject& GameObject::Create(std::string_view name) {
    return World::Current().CreateGameObject(name);
}

// With duplicate names, the first match in scene order, then root order, wins.
GameObject* GameObject::Find(std::string_view name) {
    World& world = World::Current();
    for (int s = 0; s < world.GetSceneCount(); ++s) {
        Scene& scene = world.GetScene(s);
        for (int r = 0; r < scene.GetRootCount(); ++r) {
            if (GameObject* found = FindInTree(scene.GetRoot(r), name)) {
                return found;
            }
        }
    }
    return nullptr;
}

void GameObject::SetLayer(int layer) {
    if (layer < 0 || layer > 31) {
        Log::Error("GameObject '{}': layer {} is outside 0..31", _name, layer);
        return;
    }
    _layer = layer;
}

void GameObject::SetActive(bool active) {
    if (_activeSelf == active || _destroying) {
        return;
    }
    // Must change before PropagateActive so that the world works from the new state.
    _activeSelf = active;
    _world->PropagateActive(*this);
}

Component& GameObject::AddComponent(std::unique_ptr<Component> component) {
    // Taken before the move empties the pointer; the component itself stays at the same address.
    Component& added = *component;
    Attach(std::move(component));
    return added;
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    // The owner is set and the component stored before the world is told, so both are in place
    // during that call.
    component->_gameObject = this;
    Component& added = *component;
    _components.push_back(std::move(component));
    _world->OnComponentAttached(added);
}

} // namespace Engine
