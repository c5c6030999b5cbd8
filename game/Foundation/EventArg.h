#pragma once
// EventArg: the one untyped argument that travels with an event on the bus.
//
// It holds exactly one of: nothing (see E::NOTHING), a 32-bit integer, a boolean, a 3D vector, a
// string, a reference to a scene component (a Level, Crowd, Human, GateSide, StairStep...) or a
// reference to a scene object's Transform (a camera target). A listener asks for the kind it
// expects; every accessor yields none (an empty optional or nullptr) when the argument holds
// another kind, so a listener treats a value of the wrong kind as none. Component and Transform
// references are Refs: they read as none once their target was destroyed.
//
// A plain value, cheap to copy except for its string. Main thread only (it may hold Refs).
#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace Tavrel {

class EventArg {
public:
    /// What the argument holds.
    enum class Kind { None, Int, Bool, Vector3, String, Component, Transform };

    /// The empty argument.
    EventArg() = default;
    EventArg(int32_t value) : _value(value) {}
    EventArg(bool value) : _value(value) {}
    EventArg(const Engine::Vector3& value) : _value(value) {}
    EventArg(std::string value) : _value(std::move(value)) {}
    EventArg(std::string_view value) : _value(std::string(value)) {}
    // Without this a string literal would convert to bool.
    EventArg(const char* value) : _value(std::string(value)) {}
    /// A scene component; a null pointer makes the empty argument.
    EventArg(Engine::Component* component);
    EventArg(Engine::Ref<Engine::Component> component);
    /// A position node (camera target); a null pointer makes the empty argument.
    EventArg(Engine::Transform* transform);
    EventArg(Engine::Ref<Engine::Transform> transform);

    Kind GetKind() const { return static_cast<Kind>(_value.index()); }
    bool IsNone() const { return GetKind() == Kind::None; }
    bool IsInt() const { return GetKind() == Kind::Int; }
    bool IsBool() const { return GetKind() == Kind::Bool; }
    bool IsVector3() const { return GetKind() == Kind::Vector3; }
    bool IsString() const { return GetKind() == Kind::String; }
    /// A component reference (alive or not); a Transform argument is not one.
    bool IsComponent() const { return GetKind() == Kind::Component; }
    bool IsTransform() const { return GetKind() == Kind::Transform; }

    std::optional<int32_t> AsInt() const;
    std::optional<bool> AsBool() const;
    std::optional<Engine::Vector3> AsVector3() const;
    /// The string, valid while this argument lives; nullptr for another kind.
    const std::string* AsString() const;

    /// The referenced component seen as T (a dynamic type test), or nullptr when the argument
    /// holds another kind, a component of another type, or a destroyed one. Valid within the call.
    template <class T>
    T* AsComponent() const {
        return dynamic_cast<T*>(ReferencedComponent());
    }
    /// The referenced Transform, or nullptr (another kind, or destroyed). A component argument
    /// that is itself a Transform counts. Valid within the call.
    Engine::Transform* AsTransform() const;

private:
    /// The live component of a Component or Transform argument, else nullptr.
    Engine::Component* ReferencedComponent() const;

    // The order matches Kind.
    std::variant<std::monostate, int32_t, bool, Engine::Vector3, std::string, Engine::Ref<Engine::Component>,
                 Engine::Ref<Engine::Transform>>
        _value;
};

} // namespace Tavrel
