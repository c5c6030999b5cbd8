#pragma once
// MethodBinding: a call that data wires up — a button "bound to" a component's method, with an
// optional constant argument. Written in data as
//
//     {"target": "Panels/Win", "component": "UI", "method": "Open", "argument": 3}
//
// where "target" is a path inside the same template or scene ("" or absent: the root). The
// method must be registered by the component's Reflect. Invoke does nothing when the target has
// been destroyed. Main thread only.
#include "engine/core/FieldCodec.h"
#include "engine/core/MethodArgument.h"
#include "engine/core/Ref.h"

#include <string>

namespace Engine {

class Component;
struct MethodInfo;
class TypeInfo;

class MethodBinding {
public:
    MethodBinding() = default;
    /// Binds a method of a live component by name; false (and unbound) when it has no such method
    /// or the argument does not fit.
    bool Bind(Component& target, std::string_view method, MethodArgument argument = {});

    bool IsBound() const { return _method != nullptr && static_cast<bool>(_target); }
    void Invoke() const;

    Ref<Component> Target() const { return _target; }
    const std::string& MethodName() const { return _methodName; }
    const MethodArgument& Argument() const { return _argument; }

    /// Checks `argument` against the method's parameter; an integer is accepted for a float.
    static bool FitArgument(const MethodInfo& method, MethodArgument& argument);

private:
    friend struct FieldCodec<MethodBinding>;

    Ref<Component> _target;
    const MethodInfo* _method = nullptr;
    const TypeInfo* _type = nullptr;
    std::string _methodName;
    MethodArgument _argument;
};

template <>
struct FieldCodec<MethodBinding> {
    static constexpr bool HAS_REFERENCES = true;
    static void Read(const nlohmann::json& value, MethodBinding& out, ReadContext& context);
    static void Remap(MethodBinding& value, const RemapContext& context);
};

} // namespace Engine
