/*
 * Connects reflected types with the asset database: one function builds a record from JSON, the
 * other two serve fields that name an asset by id. Problems met while reading a field go to that
 * field's ReadContext, so they are reported where the id is written.
 */
#include "engine/assets/ReflectedData.h"

#include <nlohmann/json.hpp>

namespace Engine {

std::unique_ptr<DataAsset> BuildReflectedData(const TypeInfo& type, const nlohmann::json& document,
                                              const std::string& file, Diagnostics& diagnostics) {
    // The cast back from CreateAsBase holds only for types registered with DataAsset as their
    // base, as RegisterReflectedData does. SelfFromBase below makes the opposite step before the
    // fields are read.
    std::unique_ptr<DataAsset> record(static_cast<DataAsset*>(type.CreateAsBase()));
    ReadContext context(
        file,
        [&diagnostics](std::string_view f, std::string_view pointer, std::string_view message) {
            diagnostics.Error(std::string(f), std::string(pointer), std::string(message));
        },
        [&diagnostics](std::string_view f, std::string_view pointer, std::string_view message) {
            diagnostics.Warning(std::string(f), std::string(pointer), std::string(message));
        });
    type.ReadFields(type.SelfFromBase(record.get()), document, context, {"type"});
    // A record is no object tree: a path reference in it has nothing to point at.
    context.ResolveReferences([](std::string_view) -> GameObject* { return nullptr; });
    // The record is returned even when fields had errors, so the caller must look at the
    // diagnostics.
    return record;
}

DataAsset* LoadDataForField(const AssetId& id, ReadContext& context) {
    if (!AssetDatabase::HasCurrent()) {
        context.Error("expected an asset database to load " + id.ToString() + ", found none");
        return nullptr;
    }
    // The load reports into a local list, and only its first problem is folded into the field's
    // single message.
    Diagnostics problems;
    DataAsset* asset = AssetDatabase::Current().LoadDataAsset(id, problems);
    if (asset == nullptr) {
        context.Error("expected a data asset that loads, found " + id.ToString() + " failing" +
                      (problems.Empty() ? std::string() : ": " + problems.Entries().front().ToString()));
    }
    return asset;
}

// `out` changes only on success: null clears it, while "mesh:rock" in a texture field is reported
// and leaves it alone. Without a current database only the form and kind are checked.
bool CheckAssetForField(const nlohmann::json& value, AssetKind kind, AssetId& out, ReadContext& context) {
    if (value.is_null()) {
        out = AssetId();
        return true;
    }
    std::optional<AssetId> id = value.is_string() ? AssetId::Parse(value.get<std::string>()) : std::nullopt;
    if (!id || id->Kind() != kind) {
        context.Expected("an id \"" + std::string(AssetKindName(kind)) + ":...\"", value);
        return false;
    }
    if (AssetDatabase::HasCurrent()) {
        Diagnostics problems;
        if (!AssetDatabase::Current().Resolve(*id, problems)) {
            context.Expected("an asset that exists", value);
            return false;
        }
    }
    out = *id;
    return true;
}

} // namespace Engine
