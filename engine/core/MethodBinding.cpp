/*
 * Connects a method name and constant argument to a component, either at once through Bind or from
 * JSON through Read. Both look the method up in the TypeRegistry and pass the argument through
 * FitArgument. Read checks the data first but fills the binding only in the callback it gives to
 * DeferReference, so the binding stays unchanged until that callback finds a component. Invoke
 * then calls through the stored type and method, and Remap moves the target to its mapped
 * counterpart.
 */
#include "engine/core/MethodBinding.h"

#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"

namespace Engine {
namespace {

const char* KindName(ArgumentKind kind) {
    switch (kind) {
    case ArgumentKind::None:
        return "no argument";
    case ArgumentKind::Int:
        return "an integer";
    case ArgumentKind::Float:
        return "a number";
    case ArgumentKind::Bool:
        return "true or false";
    case ArgumentKind::String:
        return "a string";
    }
    return "?";
}

} // namespace

bool MethodBinding::FitArgument(const MethodInfo& method, MethodArgument& argument) {
    // The argument is converted in place, so the stored value already has the type the method
    // takes: 3 becomes 3.0f. No other conversion is made; a float does not fit an integer
    // parameter.
    if (method.argument == ArgumentKind::Float && KindOf(argument) == ArgumentKind::Int) {
        argument = static_cast<float>(std::get<int32_t>(argument));
    }
    return KindOf(argument) == method.argument;
}

bool MethodBinding::Bind(Component& target, std::string_view method, MethodArgument argument) {
    // Cleared before the lookup, so a failed Bind leaves the object unbound and not still calling
    // its earlier method.
    _target = nullptr;
    _method = nullptr;
    const TypeInfo* type = TypeRegistry::Find(typeid(target));
    const MethodInfo* found = type != nullptr ? type->FindMethod(method) : nullptr;
    if (found == nullptr || !FitArgument(*found, argument)) {
        return false;
    }
    _target = &target;
    _type = type;
    _method = found;
    _methodName = std::string(method);
    _argument = std::move(argument);
    return true;
}

void MethodBinding::Invoke() const {
    Component* target = _target.Get();
    if (target == nullptr || _method == nullptr || _type == nullptr) {
        return;
    }
    // SelfFromBase turns the Component pointer into the one the method expects, so _type must be
    // the type in which _method was found.
    _method->invoke(_type->SelfFromBase(target), _argument);
}

void FieldCodec<MethodBinding>::Read(const nlohmann::json& value, MethodBinding& out, ReadContext& context) {
    if (!value.is_object() || !value.contains("method") || !value["method"].is_string() ||
        !value.contains("component") || !value["component"].is_string()) {
        context.Expected("a binding {\"target\", \"component\", \"method\", \"argument\"}", value);
        return;
    }
    // An unknown member is reported but does not stop the read, unlike the other errors here,
    // which return and leave the binding as it was.
    for (const auto& [key, item] : value.items()) {
        if (key != "target" && key != "component" && key != "method" && key != "argument" &&
            key != "$comment") {
            ReadScope scope(context, key);
            context.Error("expected target, component, method or argument, found unknown member \"" + key +
                          "\"");
        }
    }
    const std::string component = value["component"].get<std::string>();
    const std::string method = value["method"].get<std::string>();
    const TypeInfo* type = TypeRegistry::Find(component);
    // The registry can also hold types with another base; those are refused here, since the target
    // is stored as a Component.
    if (type == nullptr || type->BaseType() != typeid(Component)) {
        ReadScope scope(context, "component");
        context.Expected("the name of a registered component", value["component"]);
        return;
    }
    const MethodInfo* info = type->FindMethod(method);
    if (info == nullptr) {
        ReadScope scope(context, "method");
        context.Expected("a method of '" + component + "'", value["method"]);
        return;
    }
    // Starts as no argument and stays so when the member is absent or null.
    MethodArgument argument;
    if (value.contains("argument")) {
        const nlohmann::json& given = value["argument"];
        if (given.is_boolean()) {
            argument = given.get<bool>();
        } else if (given.is_number_integer() && given.get<int64_t>() >= INT32_MIN &&
                   given.get<int64_t>() <= INT32_MAX) {
            // Only integers within the int32 range arrive here. A value such as 3000000000 goes on
            // to the float branch, and FitArgument then refuses it for a method that takes an
            // integer.
            argument = static_cast<int32_t>(given.get<int64_t>());
        } else if (given.is_number()) {
            argument = static_cast<float>(given.get<double>());
        } else if (given.is_string()) {
            argument = given.get<std::string>();
        } else if (!given.is_null()) {
            ReadScope scope(context, "argument");
            context.Expected("an integer, number, boolean or string", given);
            return;
        }
    }
    if (!MethodBinding::FitArgument(*info, argument)) {
        ReadScope scope(context, "argument");
        context.Expected(std::string(KindName(info->argument)) + " for '" + component + "." + method + "'",
                         value.contains("argument") ? value["argument"] : nlohmann::json());
        return;
    }
    // A target that is not a string also gives an empty path here, but the next check rejects it
    // before the path is used.
    const std::string path =
        value.contains("target") && value["target"].is_string() ? value["target"].get<std::string>() : "";
    if (value.contains("target") && !value["target"].is_string()) {
        ReadScope scope(context, "target");
        context.Expected("a path string", value["target"]);
        return;
    }
    // The callback keeps this raw pointer, so the binding must stay at the same address until the
    // reference is resolved. The method name and argument are captured by value because the locals
    // are gone by then.
    MethodBinding* target = &out;
    context.DeferReference(path, "a " + component,
                           [target, type, info, method, argument](GameObject& object) {
                               // The first matching component in index order is bound. If none
                               // matches, the callback returns false and the binding is not
                               // touched.
                               for (int i = 0; i < object.GetComponentCount(); ++i) {
                                   Component& candidate = object.GetComponentAt(i);
                                   if (type->IsInstance(candidate)) {
                                       target->_target = &candidate;
                                       // Methods are called on the registered type named in data, which may
                                       // be a base of the component found.
                                       target->_type = type;
                                       target->_method = info;
                                       target->_methodName = method;
                                       target->_argument = argument;
                                       return true;
                                   }
                               }
                               return false;
                           });
}

void FieldCodec<MethodBinding>::Remap(MethodBinding& value, const RemapContext& context) {
    // An empty or destroyed target is left alone. Type, method and argument are kept, as only the
    // object called changes.
    if (Component* target = value._target.Get()) {
        value._target = static_cast<Component*>(context.Map(target));
    }
}

} // namespace Engine
