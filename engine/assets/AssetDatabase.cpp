/*
 * Turns asset ids into files, text, parsed JSON and shared data objects. An id is resolved through
 * the roots, read under a size cap, parsed under a depth cap, and for data assets handed to the
 * loader that its "type" names. LoadDataAsset keeps the outcome per id, success or failure, while
 * BuildData builds without touching that cache. Loaders must be registered before the first load
 * that needs them, since a failed id is not tried again. Forms without a Diagnostics argument wrap
 * the others and log through LogOnce.
 */
#include "engine/assets/AssetDatabase.h"

#include <fmt/format.h>

#include <algorithm>
#include <cassert>
#include <fstream>
#include <system_error>

namespace Engine {
namespace {

namespace fs = std::filesystem;

// Not owned: set by the constructor and cleared by the destructor of the database it points to.
AssetDatabase* currentDatabase = nullptr;

} // namespace

AssetDatabase::AssetDatabase() {
    assert(currentDatabase == nullptr && "only one AssetDatabase at a time");
    currentDatabase = this;
}

// Delegating first means the object counts as constructed before the roots are added, so if adding
// one throws, the destructor still runs and clears the current pointer.
AssetDatabase::AssetDatabase(const std::vector<fs::path>& roots) : AssetDatabase() {
    for (const fs::path& root : roots) {
        _roots.Add(root);
    }
}

AssetDatabase::~AssetDatabase() {
    // Clears the pointer only if it still names this database, so that destroying one never unsets
    // another.
    if (currentDatabase == this) {
        currentDatabase = nullptr;
    }
}

AssetDatabase& AssetDatabase::Current() {
    assert(currentDatabase != nullptr && "no AssetDatabase exists");
    return *currentDatabase;
}

bool AssetDatabase::HasCurrent() {
    return currentDatabase != nullptr;
}

std::optional<fs::path> AssetDatabase::Resolve(const AssetId& id, Diagnostics& diagnostics) const {
    return _roots.Resolve(id, diagnostics);
}

// Not const, unlike the form taking Diagnostics, because LogOnce records what it has logged.
std::optional<fs::path> AssetDatabase::Resolve(const AssetId& id) {
    Diagnostics diagnostics;
    std::optional<fs::path> file = Resolve(id, diagnostics);
    LogOnce(diagnostics, LogLevel::Error);
    return file;
}

std::vector<AssetId> AssetDatabase::ListIds(AssetKind kind, Diagnostics& diagnostics) const {
    return _roots.ListIds(kind, diagnostics);
}

std::vector<AssetId> AssetDatabase::ListIds(AssetKind kind) {
    Diagnostics diagnostics;
    std::vector<AssetId> ids = ListIds(kind, diagnostics);
    LogOnce(diagnostics, LogLevel::Warning);
    return ids;
}

std::optional<std::string> AssetDatabase::ReadText(const AssetId& id, Diagnostics& diagnostics) const {
    const std::optional<fs::path> file = Resolve(id, diagnostics);
    if (!file) {
        return std::nullopt;
    }
    return ReadFile(*file, diagnostics);
}

std::optional<std::string> AssetDatabase::ReadText(const AssetId& id) {
    Diagnostics diagnostics;
    std::optional<std::string> text = ReadText(id, diagnostics);
    LogOnce(diagnostics, LogLevel::Error);
    return text;
}

std::optional<std::string> AssetDatabase::ReadFile(const fs::path& file, Diagnostics& diagnostics) const {
    const std::string shown = file.generic_string();
    // The error_code overload reports a missing or inaccessible file as a problem instead of
    // throwing.
    std::error_code error;
    const std::uintmax_t size = fs::file_size(file, error);
    if (error) {
        diagnostics.Error(shown, "", fmt::format("cannot be read: {}", error.message()));
        return std::nullopt;
    }
    // A file of exactly the limit is still read: with the default, 8388608 bytes pass and 8388609
    // are refused.
    if (size > _fileSizeLimit) {
        diagnostics.Error(shown, "",
                          fmt::format("is {} bytes, larger than the limit of {}", size, _fileSizeLimit));
        return std::nullopt;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in.is_open()) {
        diagnostics.Error(shown, "", "cannot be opened");
        return std::nullopt;
    }
    // Reads at most the size checked above, so a file growing meanwhile cannot pass the cap.
    std::string text(static_cast<size_t>(size), '\0');
    in.read(text.data(), static_cast<std::streamsize>(size));
    // Keeps just the bytes that arrived. If the file shrank from 100 to 60 bytes after the size
    // check, the text is 60 long rather than padded with zeros.
    text.resize(static_cast<size_t>(in.gcount()));
    // A short read sets eof and fail but not bad, so only a real stream error is refused here.
    if (in.bad()) {
        diagnostics.Error(shown, "", "cannot be read");
        return std::nullopt;
    }
    return text;
}

std::optional<LoadedJson> AssetDatabase::ReadJson(const AssetId& id, Diagnostics& diagnostics) const {
    const std::optional<fs::path> file = Resolve(id, diagnostics);
    if (!file) {
        return std::nullopt;
    }
    const std::optional<std::string> text = ReadFile(*file, diagnostics);
    if (!text) {
        return std::nullopt;
    }
    std::string shown = file->generic_string();
    std::optional<nlohmann::json> document = ParseJson(*text, shown, diagnostics, _jsonDepthLimit);
    if (!document) {
        return std::nullopt;
    }
    return LoadedJson{std::move(shown), std::move(*document)};
}

void AssetDatabase::RegisterDataType(std::string typeName, std::type_index type, DataLoader loader) {
    assert(loader && "a data type needs a loader");
    // The insertion stays outside the assert so that it also happens in builds where asserts are
    // compiled out. try_emplace leaves an existing loader in place.
    [[maybe_unused]] const bool added =
        _dataTypes.try_emplace(std::move(typeName), DataType{type, std::move(loader)}).second;
    assert(added && "data type registered twice");
}

bool AssetDatabase::HasDataType(std::string_view typeName) const {
    return _dataTypes.contains(std::string(typeName));
}

// The entry is inserted before loading starts, in its default Loading state, and so marks the id
// as in progress. If data A's loader asks for B and B's loader asks for A, the second request for
// A finds Loading and fails instead of recursing without end.
DataAsset* AssetDatabase::LoadDataAsset(const AssetId& id, Diagnostics& diagnostics) {
    auto [found, inserted] = _data.try_emplace(id);
    // Used from here on instead of the iterator: nested loads may insert and rehash, which
    // invalidates iterators but not references to elements.
    DataEntry& entry = found->second;
    if (!inserted) {
        switch (entry.state) {
        case LoadState::Loaded:
            return entry.asset.get();
        case LoadState::Failed:
            diagnostics.Append(entry.problems);
            return nullptr;
        case LoadState::Loading:
            // A loader asked for an id whose load is still on the stack.
            diagnostics.Error(
                entry.file.empty() ? id.ToString() : entry.file, "",
                fmt::format("{} is needed while it loads (a cycle of data assets)", id.ToString()));
            return nullptr;
        }
    }
    // Collected apart from the caller's diagnostics, so a failed entry remembers this load's
    // problems and not unrelated ones already reported.
    Diagnostics problems;
    std::unique_ptr<DataAsset> asset;
    if (std::optional<LoadedJson> json = ReadJson(id, problems)) {
        // File and type name are stored before the loader runs, since the cycle message and
        // ReportWrongType read them from the entry.
        entry.file = json->file;
        const auto type = json->document.is_object() ? json->document.find("type") : json->document.end();
        if (type != json->document.end() && type->is_string()) {
            entry.typeName = type->get<std::string>();
        }
        asset = BuildData(json->document, json->file, problems);
    }
    // Must come before the problems are moved into the entry. An asset that loads with problems
    // reports them on this call only, as the Loaded case returns without repeating them.
    diagnostics.Append(problems);
    if (asset == nullptr) {
        entry.state = LoadState::Failed;
        entry.problems = std::move(problems);
        return nullptr;
    }
    asset->_id = id;
    entry.asset = std::move(asset);
    entry.state = LoadState::Loaded;
    return entry.asset.get();
}

std::unique_ptr<DataAsset> AssetDatabase::BuildData(const nlohmann::json& document, const std::string& file,
                                                    Diagnostics& diagnostics) const {
    if (!document.is_object()) {
        diagnostics.Error(file, "", "an object with a \"type\"", Diagnostics::Describe(document));
        return nullptr;
    }
    const auto type = document.find("type");
    if (type == document.end()) {
        diagnostics.Error(file, "/type", "a string naming the data type", "no \"type\" member");
        return nullptr;
    }
    if (!type->is_string()) {
        diagnostics.Error(file, "/type", "a string naming the data type", Diagnostics::Describe(*type));
        return nullptr;
    }
    const auto registered = _dataTypes.find(type->get<std::string>());
    if (registered == _dataTypes.end()) {
        std::vector<std::string> known;
        for (const auto& [name, ignored] : _dataTypes) {
            known.push_back(name);
        }
        // The map has no fixed order; sorting keeps the message the same from run to run, which
        // also lets LogOnce recognise it.
        std::sort(known.begin(), known.end());
        diagnostics.Error(file, "/type",
                          known.empty() ? std::string("a known data type (none registered)")
                                        : fmt::format("a known data type ({})", fmt::join(known, ", ")),
                          Diagnostics::Describe(*type));
        return nullptr;
    }
    const std::string& typeName = registered->first;
    // Tells a loader that explained its failure from a silent one: a null result with the count
    // unchanged gets a generic problem, so no failure goes unexplained.
    const int before = diagnostics.Count();
    std::unique_ptr<DataAsset> asset;
    // An exception escaping here would leave the entry in LoadDataAsset at Loading, and later
    // requests would be reported as a cycle.
    try {
        asset = registered->second.loader(document, file, diagnostics);
    } catch (const std::exception& error) {
        diagnostics.Error(file, "", fmt::format("the {} loader failed: {}", typeName, error.what()));
        return nullptr;
    } catch (...) {
        diagnostics.Error(file, "", fmt::format("the {} loader failed", typeName));
        return nullptr;
    }
    if (asset == nullptr && diagnostics.Count() == before) {
        diagnostics.Error(file, "", fmt::format("the {} loader built nothing", typeName));
    }
    assert((asset == nullptr || std::type_index(typeid(*asset)) == registered->second.type) &&
           "a data loader built another type than it was registered for");
    return asset;
}

void AssetDatabase::ReportWrongType(const AssetId& id, std::type_index requested,
                                    Diagnostics& diagnostics) const {
    // Requires an entry for the id, as at() throws otherwise; LoadData calls this only after
    // LoadDataAsset has returned an asset.
    const DataEntry& entry = _data.at(id);
    diagnostics.Error(entry.file, "/type",
                      fmt::format("{} (as the code asks for {})", TypeName(requested), id.ToString()),
                      Diagnostics::Describe(entry.typeName));
}

std::string AssetDatabase::TypeName(std::type_index type) const {
    // Linear search, used for messages only. An unregistered type falls back to the
    // implementation's own type name.
    for (const auto& [name, registered] : _dataTypes) {
        if (registered.type == type) {
            return name;
        }
    }
    return type.name();
}

void AssetDatabase::LogOnce(const Diagnostics& diagnostics, LogLevel level) {
    for (const Diagnostic& entry : diagnostics.Entries()) {
        std::string line = entry.ToString();
        // The whole formatted line is the key, so the same message at another place in a file is
        // still logged.
        if (_logged.insert(line).second) {
            Log::Write(entry.severity == Severity::Warning ? std::min(level, LogLevel::Warning) : level,
                       line);
        }
    }
}

} // namespace Engine
