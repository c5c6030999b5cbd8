#pragma once
// FieldCodec for records: a class with a static Reflect held by value is read as a JSON object
// of its fields, and its references follow copies. Included by TypeInfo.h.
#include "engine/core/FieldCodec.h"
#include "engine/core/TypeInfo.h"

namespace Engine {

template <typename T>
requires ReflectedRecord<T>
struct FieldCodec<T, void> {
    // Decided when the record's fields are known, on first use.
    static constexpr bool HAS_REFERENCES = true;
    static void Read(const nlohmann::json& value, T& out, ReadContext& context) {
        TypeInfo::Of<T>().ReadFields(&out, value, context);
    }
    static void Remap(T& value, const RemapContext& context) {
        const TypeInfo& info = TypeInfo::Of<T>();
        if (info.HasReferences()) {
            info.Remap(&value, context);
        }
    }
};

} // namespace Engine
