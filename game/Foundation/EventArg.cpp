/*
 * Wraps pointers and Refs for the bus and reads the stored value back by kind. The pointer and Ref
 * constructors leave _value at its default, std::monostate, when there is nothing to refer to, so
 * such an argument reads as Kind::None. Both AsTransform and AsComponent go through
 * ReferencedComponent, which resolves the Ref anew at each call.
 */
#include "game/Foundation/EventArg.h"

namespace Tavrel {

EventArg::EventArg(Engine::Component* component) {
    if (component != nullptr) {
        _value = Engine::Ref<Engine::Component>(component);
    }
}

EventArg::EventArg(Engine::Ref<Engine::Component> component) {
    // The generation is tested, not Get(), so a Ref with a nonzero generation keeps
    // Kind::Component even if its target is already destroyed.
    if (component.RawGeneration() != 0) {
        _value = component;
    }
}

EventArg::EventArg(Engine::Transform* transform) {
    if (transform != nullptr) {
        _value = Engine::Ref<Engine::Transform>(transform);
    }
}

EventArg::EventArg(Engine::Ref<Engine::Transform> transform) {
    if (transform.RawGeneration() != 0) {
        _value = transform;
    }
}

std::optional<int32_t> EventArg::AsInt() const {
    // Kinds are not converted: an argument built from true yields nullopt here, not 1.
    if (const auto* value = std::get_if<int32_t>(&_value)) {
        return *value;
    }
    return std::nullopt;
}

std::optional<bool> EventArg::AsBool() const {
    if (const auto* value = std::get_if<bool>(&_value)) {
        return *value;
    }
    return std::nullopt;
}

std::optional<Engine::Vector3> EventArg::AsVector3() const {
    if (const auto* value = std::get_if<Engine::Vector3>(&_value)) {
        return *value;
    }
    return std::nullopt;
}

const std::string* EventArg::AsString() const {
    return std::get_if<std::string>(&_value);
}

Engine::Transform* EventArg::AsTransform() const {
    return dynamic_cast<Engine::Transform*>(ReferencedComponent());
}

Engine::Component* EventArg::ReferencedComponent() const {
    if (const auto* component = std::get_if<Engine::Ref<Engine::Component>>(&_value)) {
        return component->Get();
    }
    if (const auto* transform = std::get_if<Engine::Ref<Engine::Transform>>(&_value)) {
        return transform->Get();
    }
    return nullptr;
}

} // namespace Tavrel
