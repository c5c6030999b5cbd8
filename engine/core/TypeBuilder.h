#pragma once
// TypeBuilder<T>: what a class's Reflect function uses to declare its fields and methods.
// Field types are read by FieldCodec<FieldType>; an unsupported type fails to compile there.
//
// A field that the code cannot take every value for declares its range right after it, on the
// same line, so that `--validate-data` names a bad value and a run replaces it (see FieldLimits):
//
//     type.Field("_radius", &SphereCollider::_radius).Min(0.0f).Max(1000.0f)
//         .Field("_difficulty", &Crowd::_difficulty).Min(0.05f)
//         .Field("_count", &Spawner::_count).Range(1, 500)
//         .Field("_divisor", &Splitter::_divisor).NonZero()
//         .Field("_waypoints", &Path::_waypoints).NonEmpty();
//
// Min and Max (inclusive) apply to numbers, Vector3 components and curve key values; NonZero to
// numbers; NonEmpty to arrays, maps, strings and curves. A limit a field's type cannot take fails
// to compile. Declare a limit wherever a value would divide by zero, size an allocation or a
// loop, or leave the game unplayable; the default in code must lie inside it.
#include "engine/core/FieldCodec.h"
#include "engine/core/FieldDeclaration.h"
#include "engine/core/FieldLimits.h"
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
    /// Its range, if any, follows (`.Min(0.0f)`, see above).
    template <typename F, typename C>
    FieldDeclaration<T, F> Field(std::string_view name, F C::*member) {
        static_assert(std::is_base_of_v<C, T>, "the member must belong to T or a base of T");
        FieldInfo field;
        field.name = std::string(name);
        field.type = typeid(F);
        field.read = [member](void* self, const nlohmann::json& value, const FieldLimits& limits,
                              ReadContext& context) {
            ReadLimited(value, static_cast<T*>(self)->*member, limits, context);
        };
        if constexpr (FieldCodec<F>::HAS_REFERENCES) {
            field.remap = [member](void* self, const RemapContext& context) {
                FieldCodec<F>::Remap(static_cast<T*>(self)->*member, context);
            };
            _info._hasReferences = true;
        }
        field.address = [member](void* self) -> void* { return &(static_cast<T*>(self)->*member); };
        _info._fields.push_back(std::move(field));
        return FieldDeclaration<T, F>(*this, _info._fields.size() - 1);
    }

    /// A serialisable field inside a nested struct member, named as in data without the struct
    /// (a body keeps its settings in a definition struct; data writes "mass", not "def.mass").
    template <typename F, typename S, typename C>
    FieldDeclaration<T, F> Field(std::string_view name, S C::*record, F S::*member) {
        static_assert(std::is_base_of_v<C, T>, "the member must belong to T or a base of T");
        static_assert(!FieldCodec<F>::HAS_REFERENCES, "nested fields hold plain values");
        FieldInfo field;
        field.name = std::string(name);
        field.type = typeid(F);
        field.read = [record, member](void* self, const nlohmann::json& value, const FieldLimits& limits,
                                      ReadContext& context) {
            ReadLimited(value, (static_cast<T*>(self)->*record).*member, limits, context);
        };
        field.address = [record, member](void* self) -> void* {
            return &((static_cast<T*>(self)->*record).*member);
        };
        _info._fields.push_back(std::move(field));
        return FieldDeclaration<T, F>(*this, _info._fields.size() - 1);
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
    template <typename, typename>
    friend class FieldDeclaration;

    FieldLimits& LimitsOf(size_t field) { return _info._fields[field].limits; }

    template <typename F>
    static void ReadLimited(const nlohmann::json& value, F& out, const FieldLimits& limits,
                            ReadContext& context) {
        if constexpr (FieldLimitCheck<F>::ORDERED || FieldLimitCheck<F>::COUNTED) {
            if (limits.Any()) {
                const F previous = out;
                const int errors = context.ErrorCount();
                FieldCodec<F>::Read(value, out, context);
                if (context.ErrorCount() == errors) {
                    FieldLimitCheck<F>::Enforce(out, previous, value, limits, context);
                }
                return;
            }
        }
        FieldCodec<F>::Read(value, out, context);
    }

    TypeBuilder& AddMethod(std::string_view name, ArgumentKind kind,
                           std::function<void(void*, const MethodArgument&)> invoke) {
        _info._methods.push_back({std::string(name), kind, std::move(invoke)});
        return *this;
    }

    TypeInfo& _info;
};

} // namespace Engine
