#pragma once
// FieldCodec<T>: how a field of type T is read from data and how the references it holds follow a
// copy. One specialisation per kind of value:
//
//   bool, int32_t, float, std::string          JSON true/false, integers, numbers, strings
//   enums with EnumNames                        a name ("MULTIPLY") or a number
//   Vector2, Vector3, Vector4 (and Color)       arrays of numbers; a Vector4 also takes a colour
//                                               "#RRGGBB" / "#RRGGBBAA" or [r, g, b] (alpha 1)
//   Quaternion                                  Euler degrees [x, y, z] (applied Z, X, Y)
//   Layer, LayerMask                            a layer name (or index); an array of names
//   Curve                                       {"keys": [...]} or [...]; a key is [time, value]
//                                               or {"time", "value", "in", "out"}
//   Gradient                                    {"mode", "colorKeys", "alphaKeys"} or an array
//                                               of {"time", "color"}
//   std::vector<V>, std::map<std::string, V>,   arrays, objects, null-or-value
//   std::optional<V>
//   Ref<T>                                      a path inside the same template or scene
//                                               ("Blade/Pivot", "" for the root) or
//                                               {"path", "component"}; null for none
//   MethodBinding, PolyList<Base>               see their headers
//   any class with a static Reflect             an object of its fields (a record)
//
// Every codec has `static void Read(const json&, T&, ReadContext&)`, `HAS_REFERENCES` and, when
// that is true, `static void Remap(T&, const RemapContext&)`. A value of the wrong kind is
// reported through the context and leaves the field as it was.
#include "engine/core/Curve.h"
#include "engine/core/EnumNames.h"
#include "engine/core/GameObject.h"
#include "engine/core/Gradient.h"
#include "engine/core/Layers.h"
#include "engine/core/MathTypes.h"
#include "engine/core/ReadContext.h"
#include "engine/core/Ref.h"
#include "engine/core/RemapContext.h"
#include "engine/core/Transform.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

namespace Engine {

class TypeInfo;
template <typename T>
class TypeBuilder;

template <typename T, typename Enable = void>
struct FieldCodec {
    static_assert(sizeof(T) == 0, "no FieldCodec for this field type");
};

/// Reads one JSON number as a finite float; reports and returns false otherwise.
bool ReadFloatValue(const nlohmann::json& value, float& out, ReadContext& context);
/// Reads "#RRGGBB", "#RRGGBBAA", [r, g, b] or [r, g, b, a] into a colour.
bool ReadColorValue(const nlohmann::json& value, Vector4& out, ReadContext& context);

template <>
struct FieldCodec<bool> {
    static constexpr bool HAS_REFERENCES = false;
    static void Read(const nlohmann::json& value, bool& out, ReadContext& context) {
        if (!value.is_boolean()) {
            context.Expected("true or false", value);
            return;
        }
        out = value.get<bool>();
    }
};

template <>
struct FieldCodec<int32_t> {
    static constexpr bool HAS_REFERENCES = false;
    static void Read(const nlohmann::json& value, int32_t& out, ReadContext& context) {
        if (value.is_number_integer()) {
            const int64_t wide =
                value.is_number_unsigned()
                    ? static_cast<int64_t>(std::min<uint64_t>(value.get<uint64_t>(), INT64_MAX))
                    : value.get<int64_t>();
            if (wide >= std::numeric_limits<int32_t>::min() && wide <= std::numeric_limits<int32_t>::max()) {
                out = static_cast<int32_t>(wide);
                return;
            }
        }
        context.Expected("a 32-bit integer", value);
    }
};

template <>
struct FieldCodec<float> {
    static constexpr bool HAS_REFERENCES = false;
    static void Read(const nlohmann::json& value, float& out, ReadContext& context) {
        float read = 0.0f;
        if (ReadFloatValue(value, read, context)) {
            out = read;
        }
    }
};

template <>
struct FieldCodec<std::string> {
    static constexpr bool HAS_REFERENCES = false;
    static void Read(const nlohmann::json& value, std::string& out, ReadContext& context) {
        if (!value.is_string()) {
            context.Expected("a string", value);
            return;
        }
        out = value.get<std::string>();
    }
};

template <typename E>
struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> {
    static_assert(EnumNames<E>::DECLARED, "declare the enum's names with VORNLY_ENUM_NAMES");
    static constexpr bool HAS_REFERENCES = false;
    static void Read(const nlohmann::json& value, E& out, ReadContext& context) {
        std::string names;
        for (const auto& [name, enumerator] : EnumNames<E>::All()) {
            if (value.is_string() && value.get<std::string>() == name) {
                out = enumerator;
                return;
            }
            if (value.is_number_integer() && value.get<int64_t>() == static_cast<int64_t>(enumerator)) {
                out = enumerator;
                return;
            }
            names += names.empty() ? "" : ", ";
            names += name;
        }
        context.Expected("one of " + names, value);
    }
};

template <int N>
struct VectorCodec {
    static constexpr bool HAS_REFERENCES = false;
    template <typename V>
    static void Read(const nlohmann::json& value, V& out, ReadContext& context) {
        if (!value.is_array() || value.size() != N) {
            context.Expected("an array of " + std::to_string(N) + " numbers", value);
            return;
        }
        V read{};
        for (int i = 0; i < N; ++i) {
            ReadScope scope(context, static_cast<size_t>(i));
            if (!ReadFloatValue(value[static_cast<size_t>(i)], read[i], context)) {
                return;
            }
        }
        out = read;
    }
};

template <>
struct FieldCodec<Vector2> : VectorCodec<2> {};
template <>
struct FieldCodec<Vector3> : VectorCodec<3> {};
template <>
struct FieldCodec<Vector4> {
    static constexpr bool HAS_REFERENCES = false;
    static void Read(const nlohmann::json& value, Vector4& out, ReadContext& context) {
        Vector4 read{};
        if (ReadColorValue(value, read, context)) {
            out = read;
        }
    }
};

template <>
struct FieldCodec<Quaternion> {
    static constexpr bool HAS_REFERENCES = false;
    static void Read(const nlohmann::json& value, Quaternion& out, ReadContext& context);
};

template <>
struct FieldCodec<Layer> {
    static constexpr bool HAS_REFERENCES = false;
    static void Read(const nlohmann::json& value, Layer& out, ReadContext& context);
};

template <>
struct FieldCodec<LayerMask> {
    static constexpr bool HAS_REFERENCES = false;
    static void Read(const nlohmann::json& value, LayerMask& out, ReadContext& context);
};

template <>
struct FieldCodec<Curve> {
    static constexpr bool HAS_REFERENCES = false;
    static void Read(const nlohmann::json& value, Curve& out, ReadContext& context);
};

template <>
struct FieldCodec<Gradient> {
    static constexpr bool HAS_REFERENCES = false;
    static void Read(const nlohmann::json& value, Gradient& out, ReadContext& context);
};

template <typename V>
struct FieldCodec<std::vector<V>> {
    static constexpr bool HAS_REFERENCES = FieldCodec<V>::HAS_REFERENCES;
    static void Read(const nlohmann::json& value, std::vector<V>& out, ReadContext& context) {
        if (!value.is_array()) {
            context.Expected("an array", value);
            return;
        }
        std::vector<V> read(value.size());
        for (size_t i = 0; i < value.size(); ++i) {
            ReadScope scope(context, i);
            FieldCodec<V>::Read(value[i], read[i], context);
        }
        out = std::move(read);
    }
    static void Remap(std::vector<V>& values, const RemapContext& context) {
        if constexpr (HAS_REFERENCES) {
            for (V& item : values) {
                FieldCodec<V>::Remap(item, context);
            }
        }
    }
};

template <typename V>
struct FieldCodec<std::map<std::string, V>> {
    static constexpr bool HAS_REFERENCES = FieldCodec<V>::HAS_REFERENCES;
    static void Read(const nlohmann::json& value, std::map<std::string, V>& out, ReadContext& context) {
        if (!value.is_object()) {
            context.Expected("an object", value);
            return;
        }
        std::map<std::string, V> read;
        for (const auto& [key, item] : value.items()) {
            ReadScope scope(context, key);
            FieldCodec<V>::Read(item, read[key], context);
        }
        out = std::move(read);
    }
    static void Remap(std::map<std::string, V>& values, const RemapContext& context) {
        if constexpr (HAS_REFERENCES) {
            for (auto& [key, item] : values) {
                FieldCodec<V>::Remap(item, context);
            }
        }
    }
};

template <typename V>
struct FieldCodec<std::optional<V>> {
    static constexpr bool HAS_REFERENCES = FieldCodec<V>::HAS_REFERENCES;
    static void Read(const nlohmann::json& value, std::optional<V>& out, ReadContext& context) {
        if (value.is_null()) {
            out.reset();
            return;
        }
        V read = out.value_or(V{});
        FieldCodec<V>::Read(value, read, context);
        out = std::move(read);
    }
    static void Remap(std::optional<V>& value, const RemapContext& context) {
        if constexpr (HAS_REFERENCES) {
            if (value) {
                FieldCodec<V>::Remap(*value, context);
            }
        }
    }
};

/// Finds the component a reference names on the object at its path.
bool ResolveComponentReference(GameObject& object, std::string_view componentType,
                               const std::type_info& wanted, const std::function<bool(Component&)>& take);

template <typename T>
struct FieldCodec<Ref<T>> {
    static constexpr bool HAS_REFERENCES = true;
    static void Read(const nlohmann::json& value, Ref<T>& out, ReadContext& context) {
        if (value.is_null()) {
            out = nullptr;
            return;
        }
        std::string path;
        std::string component;
        if (value.is_string()) {
            path = value.get<std::string>();
        } else if (value.is_object() && value.contains("path") && value["path"].is_string() &&
                   (!value.contains("component") || value["component"].is_string())) {
            path = value["path"].get<std::string>();
            component = value.value("component", std::string());
        } else {
            context.Expected("a path string or {\"path\", \"component\"}", value);
            return;
        }
        Ref<T>* target = &out;
        context.DeferReference(path, component.empty() ? "the referenced component" : "a " + component,
                               [target, component](GameObject& object) {
                                   if constexpr (std::is_same_v<T, GameObject>) {
                                       *target = &object;
                                       return true;
                                   } else if constexpr (std::is_same_v<T, Transform>) {
                                       *target = &object.GetTransform();
                                       return true;
                                   } else {
                                       return ResolveComponentReference(
                                           object, component, typeid(T), [target](Component& found) {
                                               T* typed = dynamic_cast<T*>(&found);
                                               *target = typed;
                                               return typed != nullptr;
                                           });
                                   }
                               });
    }
    static void Remap(Ref<T>& value, const RemapContext& context) {
        T* target = value.Get();
        if (target == nullptr) {
            return;
        }
        Object* source = nullptr;
        if constexpr (std::is_base_of_v<Object, T>) {
            source = target;
        } else {
            source = dynamic_cast<Object*>(target);
        }
        Object* mapped = context.Map(source);
        if (mapped != source) {
            if constexpr (std::is_base_of_v<Object, T>) {
                value = static_cast<T*>(mapped);
            } else {
                value = dynamic_cast<T*>(mapped);
            }
        }
    }
};

/// A record: any class with a static Reflect, read as an object of its fields.
template <typename T>
concept ReflectedRecord = requires(TypeBuilder<T>& builder) {
    T::Reflect(builder);
};

} // namespace Engine
