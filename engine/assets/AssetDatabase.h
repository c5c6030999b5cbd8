#pragma once
// AssetDatabase: finds, reads and shares the run's assets by id; the current one is an engine
// service.
//
// - Ids resolve in the ordered AssetRoots (the designers' `data/` first, then the generated art);
//   see AssetRoots.h for the containment rule and AssetKind.h for the kind -> folder table.
// - Reading is capped against hostile files: a file larger than FileSizeLimit() (default 8 MiB)
//   is not read, and JSON nesting deeper than JsonDepthLimit() (default 128) is not parsed.
// - Data assets (DataAsset.h) are built once per id by the loader registered for the "type"
//   member of their file (`{"type": "GameConfig", ...}`) and owned here; LoadData hands the same
//   object to every caller for the database's whole life. A failed load is remembered: later
//   calls return nullptr at once and it is logged only once. Register every type before the
//   first LoadData; registering later does not retry a failed id.
// Problems never throw and never assert (they come from data): each fallible call has a form
// taking Diagnostics&, which collects and logs nothing, and a form without, which logs each
// distinct problem once per database (errors; ListIds warnings). Loaders of other kinds
// (templates, scenes) use ReadJson with their own Diagnostics.
//
// There is one current database: constructing one makes it current, destroying it makes none
// current (tests make their own). Main thread only, including the loaders it calls.
#include "engine/assets/AssetId.h"
#include "engine/assets/AssetRoots.h"
#include "engine/assets/DataAsset.h"
#include "engine/assets/Diagnostics.h"
#include "engine/assets/ParseJson.h"
#include "engine/core/Log.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace Engine {

/// A parsed JSON file and its name as used in problems ("data/templates/tiles/road.json").
struct LoadedJson {
    std::string file;
    nlohmann::json document;
};

class AssetDatabase {
public:
    /// Default cap on the size of one file, in bytes (8 MiB).
    static constexpr std::uintmax_t DEFAULT_FILE_SIZE_LIMIT = std::uintmax_t(8) << 20;

    /// Builds a data asset from its whole file (`document` still holds "type"). Reports bad
    /// fields under `file` and returns the record (keeping defaults for them), or nullptr when it
    /// cannot make one. May throw; the database turns an exception into a problem.
    using DataLoader = std::function<std::unique_ptr<DataAsset>(
        const nlohmann::json& document, const std::string& file, Diagnostics& diagnostics)>;

    /// A database without roots (add them through Roots()).
    AssetDatabase();
    /// A database over `roots`, in order; directories that do not exist are skipped with a warning.
    explicit AssetDatabase(const std::vector<std::filesystem::path>& roots);
    ~AssetDatabase();
    AssetDatabase(const AssetDatabase&) = delete;
    AssetDatabase& operator=(const AssetDatabase&) = delete;

    /// The current database; asserts that there is one.
    static AssetDatabase& Current();
    static bool HasCurrent();

    AssetRoots& Roots() { return _roots; }
    const AssetRoots& Roots() const { return _roots; }

    /// The file of `id` in the first root that has one (see AssetRoots::Resolve).
    std::optional<std::filesystem::path> Resolve(const AssetId& id, Diagnostics& diagnostics) const;
    std::optional<std::filesystem::path> Resolve(const AssetId& id);
    /// Every id of `kind` in any root, sorted (see AssetRoots::ListIds). For the data validator
    /// and the fuzzing corpus.
    std::vector<AssetId> ListIds(AssetKind kind, Diagnostics& diagnostics) const;
    std::vector<AssetId> ListIds(AssetKind kind);

    /// Largest file read, in bytes; default DEFAULT_FILE_SIZE_LIMIT.
    void SetFileSizeLimit(std::uintmax_t bytes) { _fileSizeLimit = bytes; }
    std::uintmax_t FileSizeLimit() const { return _fileSizeLimit; }
    /// Deepest JSON nesting parsed (see ParseJson); default JSON_DEPTH_LIMIT.
    void SetJsonDepthLimit(int depth) { _jsonDepthLimit = depth; }
    int JsonDepthLimit() const { return _jsonDepthLimit; }

    /// The whole file of `id`, or nullopt ("<file>: is N bytes, larger than the limit of M").
    std::optional<std::string> ReadText(const AssetId& id, Diagnostics& diagnostics) const;
    std::optional<std::string> ReadText(const AssetId& id);
    /// A file already resolved (or named on the command line), with the same size cap.
    std::optional<std::string> ReadFile(const std::filesystem::path& file, Diagnostics& diagnostics) const;
    /// The file of `id` read and parsed, with its name for the caller's own problems.
    std::optional<LoadedJson> ReadJson(const AssetId& id, Diagnostics& diagnostics) const;

    /// Registers the loader of data files whose "type" is `typeName`, building a T. One loader per
    /// name (a second registration of a name is a programming error).
    template <typename T>
    void RegisterDataType(std::string typeName, DataLoader loader) {
        static_assert(std::is_base_of_v<DataAsset, T>, "a data type must derive from DataAsset");
        RegisterDataType(std::move(typeName), std::type_index(typeid(T)), std::move(loader));
    }
    /// As above for a type known only at run time (the reflection layer's generic loader);
    /// `type` is the class the loader builds.
    void RegisterDataType(std::string typeName, std::type_index type, DataLoader loader);
    bool HasDataType(std::string_view typeName) const;

    /// The data asset of `id` as a T, loaded on first use and the same object for every call
    /// afterwards; nullptr when it cannot be loaded or is not a T (see the top of this file).
    template <typename T>
    T* LoadData(const AssetId& id, Diagnostics& diagnostics) {
        static_assert(std::is_base_of_v<DataAsset, T>, "LoadData needs a DataAsset type");
        DataAsset* asset = LoadDataAsset(id, diagnostics);
        if (asset == nullptr) {
            return nullptr;
        }
        if (T* typed = dynamic_cast<T*>(asset)) {
            return typed;
        }
        ReportWrongType(id, std::type_index(typeid(T)), diagnostics);
        return nullptr;
    }
    template <typename T>
    T* LoadData(const AssetId& id) {
        Diagnostics diagnostics;
        T* asset = LoadData<T>(id, diagnostics);
        LogOnce(diagnostics, LogLevel::Error);
        return asset;
    }
    /// LoadData without the type check. A failed id reports its remembered problems again on
    /// every call (into `diagnostics`; the logging forms log them once).
    DataAsset* LoadDataAsset(const AssetId& id, Diagnostics& diagnostics);

    /// Builds a data asset from a parsed document through the loader its "type" names, without
    /// caching (for the validator and the fuzz targets). Nullptr when there is no such type, the
    /// document is no object or the loader fails.
    std::unique_ptr<DataAsset> BuildData(const nlohmann::json& document, const std::string& file,
                                         Diagnostics& diagnostics) const;

private:
    enum class LoadState { Loading, Loaded, Failed };
    struct DataEntry {
        LoadState state = LoadState::Loading;
        std::unique_ptr<DataAsset> asset;
        std::string file;     // as found, for messages
        std::string typeName; // the file's "type"
        Diagnostics problems; // why a failed load failed
    };
    struct DataType {
        std::type_index type;
        DataLoader loader;
    };

    void ReportWrongType(const AssetId& id, std::type_index requested, Diagnostics& diagnostics) const;
    /// The registered name of a C++ type, for messages.
    std::string TypeName(std::type_index type) const;
    /// Logs each problem not logged by this database before.
    void LogOnce(const Diagnostics& diagnostics, LogLevel level);

    AssetRoots _roots;
    std::uintmax_t _fileSizeLimit = DEFAULT_FILE_SIZE_LIMIT;
    int _jsonDepthLimit = JSON_DEPTH_LIMIT;
    std::unordered_map<std::string, DataType> _dataTypes;
    // Node-based, so an entry stays put while a loader loads other ids.
    std::unordered_map<AssetId, DataEntry> _data;
    std::unordered_set<std::string> _logged;
};

} // namespace Engine
