#pragma once
// TypeInfo: what the engine knows about a reflected class — its serialisable fields, the methods
// that data and animation events may call, and (for registered types) how to make and copy one.
//
// A class declares its fields once, next to the class:
//
//     static void Reflect(Engine::TypeBuilder<Hammer>& type) {
//         type.Field("_speed", &Hammer::_speed);
//         type.Method("HitEvent", &Hammer::HitEvent);
//     }
//
// TypeInfo::Of<T>() builds the description on first use from T::Reflect (a class without one
// has no fields). TypeRegistry gives registered types their data names and factories.
// Every `void*` below points at the object as T (the described class), except where noted as
// "as the base". Built once; read on the main thread.
#include "engine/core/FieldLimits.h"
#include "engine/core/MethodArgument.h"

#include <nlohmann/json_fwd.hpp>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace Engine {

class Component;
class ReadContext;
class RemapContext;
template <typename T>
class TypeBuilder;

struct FieldInfo {
    std::string name;
    std::type_index type = typeid(void);
    /// The range the field declares (TypeBuilder's Min, Max, NonZero, NonEmpty); `read` holds
    /// what it reads to it.
    FieldLimits limits;
    /// Reads the field of an object from a JSON value, then holds it to `limits`.
    std::function<void(void* self, const nlohmann::json& value, const FieldLimits& limits,
                       ReadContext& context)>
        read;
    /// Moves references of a copied object to the copied tree (null when the field holds none).
    std::function<void(void* self, const RemapContext& context)> remap;
    /// The field's storage, for animated properties (cast to the field's type).
    std::function<void*(void* self)> address;

    template <typename F>
    F* AddressAs(void* self) const {
        return type == typeid(F) ? static_cast<F*>(address(self)) : nullptr;
    }
};

struct MethodInfo {
    std::string name;
    ArgumentKind argument = ArgumentKind::None;
    /// Calls the method; the argument has already been checked against `argument`.
    std::function<void(void* self, const MethodArgument& argument)> invoke;
};

class TypeInfo {
public:
    /// The description of T, built on first use.
    template <typename T>
    static const TypeInfo& Of() {
        return Mutable<T>();
    }

    /// The data name given at registration ("" for unregistered records).
    const std::string& Name() const { return _name; }
    std::type_index Type() const { return _type; }
    /// The registered base (Component, a step interface, DataAsset...), or void.
    std::type_index BaseType() const { return _baseType; }
    bool IsRegistered() const { return !_name.empty(); }

    const std::vector<FieldInfo>& Fields() const { return _fields; }
    const std::vector<MethodInfo>& Methods() const { return _methods; }
    const FieldInfo* FindField(std::string_view name) const;
    const MethodInfo* FindMethod(std::string_view name) const;
    bool HasReferences() const { return _hasReferences; }

    /// Reads every member of a JSON object into the matching field; members not named by a field
    /// or by `reserved` are reported. A value that is not an object is reported too.
    void ReadFields(void* self, const nlohmann::json& object, ReadContext& context,
                    std::initializer_list<std::string_view> reserved = {}) const;
    void Remap(void* self, const RemapContext& context) const;

    // Registered types only (see TypeRegistry); pointers "as the base".
    /// A new default object, as the base.
    void* CreateAsBase() const { return _create ? _create() : nullptr; }
    /// A copy of an object given as the base, returned as the base.
    void* CloneAsBase(const void* base) const { return _clone ? _clone(base) : nullptr; }
    /// The object as T, from the object as the base.
    void* SelfFromBase(void* base) const { return _selfFromBase ? _selfFromBase(base) : nullptr; }
    /// True when a component is of this type (or derived from it).
    bool IsInstance(const Component& component) const { return _isComponent && _isComponent(component); }

    std::unique_ptr<Component> CreateComponent() const;
    std::unique_ptr<Component> CloneComponent(const Component& original) const;

private:
    template <typename T>
    friend class TypeBuilder;
    friend class TypeRegistry;

    explicit TypeInfo(std::type_index type) : _type(type) {}

    template <typename T>
    static TypeInfo& Mutable();

    std::string _name;
    std::type_index _type;
    std::type_index _baseType = typeid(void);
    std::vector<FieldInfo> _fields;
    std::vector<MethodInfo> _methods;
    bool _hasReferences = false;
    std::function<void*()> _create;
    std::function<void*(const void*)> _clone;
    std::function<void*(void*)> _selfFromBase;
    std::function<bool(const Component&)> _isComponent;
};

} // namespace Engine

#include "engine/core/TypeBuilder.h"

namespace Engine {

template <typename T>
TypeInfo& TypeInfo::Mutable() {
    static TypeInfo* info = [] {
        // Never freed: descriptions live for the whole process, like the code they describe.
        auto* made = new TypeInfo(typeid(T));
        TypeBuilder<T> builder(*made);
        if constexpr (requires(TypeBuilder<T> & b) { T::Reflect(b); }) {
            T::Reflect(builder);
        }
        return made;
    }();
    return *info;
}

} // namespace Engine

#include "engine/core/RecordCodec.h"
