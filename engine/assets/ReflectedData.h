#pragma once
// Data assets described by reflection, and fields that hold them.
//
// RegisterReflectedData<T>(assets, "GameConfig") registers a DataAsset subclass T (with a static
// Reflect) under its data name: files {"type": "GameConfig", ...fields} become shared T records.
// A DataRef<T> field holds such a record by id ("data:tuning/game"): every holder of the id gets
// the same object, loaded once for the whole run.
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/AssetId.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/ReadContext.h"
#include "engine/core/TypeRegistry.h"

#include <memory>
#include <string>

namespace Engine {

/// Builds a registered data type from a document, reporting into `diagnostics`.
std::unique_ptr<DataAsset> BuildReflectedData(const TypeInfo& type, const nlohmann::json& document,
                                              const std::string& file, Diagnostics& diagnostics);

template <typename T>
void RegisterReflectedData(AssetDatabase& assets, std::string_view name) {
    const TypeInfo& type = TypeRegistry::Register<T, DataAsset>(name);
    if (!assets.HasDataType(name)) {
        assets.RegisterDataType(
            std::string(name), typeid(T),
            [&type](const nlohmann::json& document, const std::string& file, Diagnostics& diagnostics) {
                return BuildReflectedData(type, document, file, diagnostics);
            });
    }
}

template <typename T>
class DataRef {
public:
    DataRef() = default;
    explicit DataRef(const T* record) : _record(record) {}
    const T* Get() const { return _record; }
    const T* operator->() const { return _record; }
    explicit operator bool() const { return _record != nullptr; }

private:
    friend struct FieldCodec<DataRef<T>>;
    const T* _record = nullptr;
};

/// Loads a data asset for a field read from `context`; reports and returns null on failure.
DataAsset* LoadDataForField(const AssetId& id, ReadContext& context);

template <typename T>
struct FieldCodec<DataRef<T>> {
    static constexpr bool HAS_REFERENCES = false;
    static void Read(const nlohmann::json& value, DataRef<T>& out, ReadContext& context) {
        if (value.is_null()) {
            out._record = nullptr;
            return;
        }
        std::optional<AssetId> id =
            value.is_string() ? AssetId::Parse(value.get<std::string>()) : std::nullopt;
        if (!id || id->Kind() != AssetKind::Data) {
            context.Expected("a data id \"data:...\"", value);
            return;
        }
        DataAsset* asset = LoadDataForField(*id, context);
        if (asset == nullptr) {
            return;
        }
        const T* typed = dynamic_cast<const T*>(asset);
        if (typed == nullptr) {
            context.Expected("a " + TypeInfo::Of<T>().Name() + " record", value);
            return;
        }
        out._record = typed;
    }
};

/// A field naming an asset of one kind by id (meshes, textures, sounds...): the id is checked
/// against the kind and the asset roots when read; loading is the user's business.
template <AssetKind KIND>
class AssetRef {
public:
    const AssetId& Id() const { return _id; }
    bool IsSet() const { return !_id.Empty(); }

private:
    friend struct FieldCodec<AssetRef<KIND>>;
    AssetId _id;
};

/// Checks that an id of the right kind resolves; reports otherwise.
bool CheckAssetForField(const nlohmann::json& value, AssetKind kind, AssetId& out, ReadContext& context);

template <AssetKind KIND>
struct FieldCodec<AssetRef<KIND>> {
    static constexpr bool HAS_REFERENCES = false;
    static void Read(const nlohmann::json& value, AssetRef<KIND>& out, ReadContext& context) {
        AssetId id;
        if (CheckAssetForField(value, KIND, id, context)) {
            out._id = id;
        }
    }
};

} // namespace Engine
