#pragma once
// TypeBuilder<T>: what a class's Reflect function uses to declare its fields and methods.
// Field types are read by FieldCodec<FieldType>; an unsupported type fails to compile there.
#include "engine/core/FieldCodec.h"
#include "engine/core/MethodArgument.h"
#include "engine/core/TypeInfo.h"

#include <string>
#include <string_view>
#include <type_traits>

namespace Engine {

template <typename T>
class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& info) : _info(info) {}

    /// A serialisable field, named as in data. The member may belong to a base class of T.
    template <typename F, typename C>
    TypeBuilder& Field(std::string_view name, F C::*member) {
        static_assert(std::is_base_of_v<C, T>, "the member must belong to T or a base of T");
        FieldInfo field;
        field.name = std::string(name);
        field.type = typeid(F);
        field.read = [member](void* self, const nlohmann::json& value, ReadContext& context) {
            FieldCodec<F>::Read(value, static_cast<T*>(self)->*member, context);
        };
        if constexpr (FieldCodec<F>::HAS_REFERENCES) {
            field.remap = [member](void* self, const RemapContext& context) {
                FieldCodec<F>::Remap(static_cast<T*>(self)->*member, context);
            };
            _info._hasReferences = true;
        }
        field.address = [member](void* self) -> void* { return &(static_cast<T*>(self)->*member); };
        _info._fields.push_back(std::move(field));
        return *this;
    }

    /// A serialisable field inside a nested struct member, named as in data without the struct
    /// (a body keeps its settings in a definition struct; data writes "mass", not "def.mass").
    template <typename F, typename S, typename C>
    TypeBuilder& Field(std::string_view name, S C::*record, F S::*member) {
        static_assert(std::is_base_of_v<C, T>, "the member must belong to T or a base of T");
        static_assert(!FieldCodec<F>::HAS_REFERENCES, "nested fields hold plain values");
        FieldInfo field;
        field.name = std::string(name);
        field.type = typeid(F);
        field.read = [record, member](void* self, const nlohmann::json& value, ReadContext& context) {
            FieldCodec<F>::Read(value, (static_cast<T*>(self)->*record).*member, context);
        };
        field.address = [record, member](void* self) -> void* {
            return &((static_cast<T*>(self)->*record).*member);
        };
        _info._fields.push_back(std::move(field));
        return *this;
    }

    /// A method that data bindings and animation events may call: no argument, or one int,
    /// float, bool or string argument.
    template <typename C>
    TypeBuilder& Method(std::string_view name, void (C::*method)()) {
        return AddMethod(name, ArgumentKind::None,
                         [method](void* self, const MethodArgument&) { (static_cast<T*>(self)->*method)(); });
    }
    template <typename C, typename A>
    TypeBuilder& Method(std::string_view name, void (C::*method)(A)) {
        using Plain = std::remove_cvref_t<A>;
        if constexpr (std::is_same_v<Plain, bool>) {
            return AddMethod(name, ArgumentKind::Bool, [method](void* self, const MethodArgument& argument) {
                (static_cast<T*>(self)->*method)(std::get<bool>(argument));
            });
        } else if constexpr (std::is_integral_v<Plain> || std::is_enum_v<Plain>) {
            return AddMethod(name, ArgumentKind::Int, [method](void* self, const MethodArgument& argument) {
                (static_cast<T*>(self)->*method)(static_cast<Plain>(std::get<int32_t>(argument)));
            });
        } else if constexpr (std::is_floating_point_v<Plain>) {
            return AddMethod(name, ArgumentKind::Float, [method](void* self, const MethodArgument& argument) {
                (static_cast<T*>(self)->*method)(static_cast<Plain>(std::get<float>(argument)));
            });
        } else {
            static_assert(std::is_same_v<Plain, std::string>,
                          "method arguments are int, float, bool or string");
            return AddMethod(name, ArgumentKind::String,
                             [method](void* self, const MethodArgument& argument) {
                                 (static_cast<T*>(self)->*method)(std::get<std::string>(argument));
                             });
        }
    }

private:
    TypeBuilder& AddMethod(std::string_view name, ArgumentKind kind,
                           std::function<void(void*, const MethodArgument&)> invoke) {
        _info._methods.push_back({std::string(name), kind, std::move(invoke)});
        return *this;
    }

    TypeInfo& _info;
};

} // namespace Engine
