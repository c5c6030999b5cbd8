#pragma once
// GameObject: a named node of a scene, with a Transform and an ordered list of components.
//
// Created with GameObject::Create (in the active scene of the current World) or by instantiating
// a template; destroyed with Object::Destroy (end of frame) or Object::DestroyImmediate. Owned by
// the World; hold a Ref<GameObject> across frames. Main thread only.
//
// Active state: SetActive sets the object's own flag; it is active in the hierarchy when it and
// all its ancestors are. Becoming active in the hierarchy wakes components that never ran Awake
// and enables the enabled ones, parent before children, components in list order; becoming
// inactive disables them and ends every routine of the object. Callbacks may create, destroy,
// activate or deactivate anything: the walk re-checks each object before calling it.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace Engine {

class Scene;
class Transform;
class World;

class GameObject final : public Object {
public:
    ~GameObject() override;

    /// A new active object with a Transform, at the origin of the active scene's root.
    static GameObject& Create(std::string_view name = "GameObject");
    /// First active object of that name in the loaded scenes (hierarchy order), or null.
    static GameObject* Find(std::string_view name);

    const std::string& GetName() const { return _name; }
    void SetName(std::string_view name) { _name = std::string(name); }
    Transform& GetTransform() const { return *_transform; }
    Scene& GetScene() const { return *_scene; }

    /// Physics and rendering layer, 0..31.
    int GetLayer() const { return _layer; }
    void SetLayer(int layer);

    bool IsActiveSelf() const { return _activeSelf; }
    bool IsActiveInHierarchy() const { return _activeInHierarchy; }
    void SetActive(bool active);

    /// Adds a component of type T, built with the arguments; Awake and OnEnable run now when the
    /// object is active in the hierarchy.
    template <typename T, typename... Args>
    T& AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a Component");
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& added = *component;
        Attach(std::move(component));
        return added;
    }
    /// Adds a component built elsewhere (the template loader does this).
    Component& AddComponent(std::unique_ptr<Component> component);

    /// First component of type T (a class or an interface) on this object, or null.
    template <typename T>
    T* GetComponent() const {
        for (const auto& component : _components) {
            if (component->_destroying) {
                continue;
            }
            if (T* found = dynamic_cast<T*>(component.get())) {
                return found;
            }
        }
        return nullptr;
    }
    /// All components of type T on this object, appended to `out`.
    template <typename T>
    void GetComponents(std::vector<T*>& out) const {
        for (const auto& component : _components) {
            if (T* found = dynamic_cast<T*>(component.get()); found != nullptr && !component->_destroying) {
                out.push_back(found);
            }
        }
    }
    /// This object first, then its descendants depth first in child order; inactive objects are
    /// skipped unless asked for.
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <typename T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;
    template <typename T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> found;
        GetComponentsInChildren(found, includeInactive);
        return found;
    }
    /// This object first, then its ancestors up to the root.
    template <typename T>
    T* GetComponentInParent(bool includeInactive = false) const;

    int GetComponentCount() const { return static_cast<int>(_components.size()); }
    Component& GetComponentAt(int index) const { return *_components[static_cast<size_t>(index)]; }

    /// True from the moment it is destroyed (immediately or at the end of the frame).
    bool IsDestroying() const { return _destroying; }
    /// True once Destroy without a delay has queued it for the end of the frame (or it is dying).
    bool IsDestroyQueued() const { return _destroyQueued || _destroying; }

private:
    friend class World;
    friend class Transform;
    friend class Component;
    friend class Instantiator;

    GameObject(World& world, Scene& scene, std::string_view name);
    void Attach(std::unique_ptr<Component> component);

    World* _world = nullptr;
    Scene* _scene = nullptr;
    Transform* _transform = nullptr;
    std::vector<std::unique_ptr<Component>> _components;
    std::string _name;
    size_t _worldIndex = 0; // position in the World's object list
    int _layer = 0;
    bool _activeSelf = true;
    bool _activeInHierarchy = true;
    bool _destroying = false;
    bool _destroyQueued = false;
    mutable GameObject* _cloneTarget = nullptr; // set on the original while Instantiate copies it
};

} // namespace Engine

#include "engine/core/Transform.h"

namespace Engine {

template <typename T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !_activeInHierarchy) {
        return nullptr;
    }
    if (T* found = GetComponent<T>()) {
        return found;
    }
    for (int i = 0; i < _transform->GetChildCount(); ++i) {
        if (T* found =
                _transform->GetChild(i).GetGameObject().template GetComponentInChildren<T>(includeInactive)) {
            return found;
        }
    }
    return nullptr;
}

template <typename T>
void GameObject::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !_activeInHierarchy) {
        return;
    }
    GetComponents<T>(out);
    for (int i = 0; i < _transform->GetChildCount(); ++i) {
        _transform->GetChild(i).GetGameObject().template GetComponentsInChildren<T>(out, includeInactive);
    }
}

template <typename T>
T* GameObject::GetComponentInParent(bool includeInactive) const {
    for (const Transform* node = _transform; node != nullptr; node = node->GetParent()) {
        const GameObject& object = node->GetGameObject();
        if (!includeInactive && !object._activeInHierarchy) {
            continue;
        }
        if (T* found = object.GetComponent<T>()) {
            return found;
        }
    }
    return nullptr;
}

template <typename T>
T* Component::GetComponent() const {
    return _gameObject->GetComponent<T>();
}
template <typename T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return _gameObject->GetComponentInChildren<T>(includeInactive);
}
template <typename T>
T* Component::GetComponentInParent(bool includeInactive) const {
    return _gameObject->GetComponentInParent<T>(includeInactive);
}
template <typename T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    return _gameObject->GetComponentsInChildren<T>(includeInactive);
}

} // namespace Engine
