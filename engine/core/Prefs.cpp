/*
 * Keeps one process-wide map of preferences in memory and ties it to a file only while a directory
 * is open. Open clears the map, creates the directory and loads under the lock; the getters and
 * setters then touch just the map, and Save writes all of it back under the same lock file.
 * Setters check what enters the map, because the writer expects finite floats and valid UTF-8. An
 * unreadable file or a failed lock during Open costs a warning, and Open still succeeds.
 */
#include "engine/core/Prefs.h"

#include "engine/core/FileLock.h"
#include "engine/core/Log.h"
#include "engine/core/PrefsDocument.h"
#include "engine/core/PrefsFile.h"
#include "engine/core/Utf8.h"

#include <cmath>
#include <cstdlib>
#include <system_error>
#include <utility>

namespace Engine {
namespace {

struct Store {
    std::optional<PrefsFile> file; // empty while the store is in memory only
    PrefsDocument::Values values;
    // Outlives Open and Close, which reset just the file and the values.
    PrefsFile::BeforeRenameHook beforeRename;
};

// Built on first use, so a call made while other statics are being constructed still finds a
// constructed store.
Store& TheStore() {
    static Store store;
    return store;
}

// An invalid key would make the JSON dump in PrefsDocument::Write throw, so it is stopped before
// it reaches the map.
bool IsUsableKey(std::string_view key, std::string_view setter) {
    if (Utf8::IsValid(key)) {
        return true;
    }
    Log::Warning("Prefs: {} refused key {}: not valid UTF-8", setter, Utf8::Quoted(key));
    return false;
}

// Looks the key up as a string_view first, so a std::string key is built just for new entries.
// Replacing a value replaces its kind too: after SetInt and then SetFloat on one key, GetInt
// returns its default.
void Put(std::string_view key, PrefsDocument::Value value) {
    PrefsDocument::Values& values = TheStore().values;
    if (const auto found = values.find(key); found != values.end()) {
        found->second = std::move(value);
    } else {
        values.emplace(std::string(key), std::move(value));
    }
}

// Null means either no such key or a value of another kind. The pointer must not be kept across a
// change to the store.
template <typename T>
const T* Find(std::string_view key) {
    const PrefsDocument::Values& values = TheStore().values;
    const auto found = values.find(key);
    return found == values.end() ? nullptr : std::get_if<T>(&found->second);
}

// Fills `values` from the directory's file. A file that cannot be read or parsed is moved aside
// rather than left for the next save to overwrite, so the player's data is never destroyed.
void Load(const PrefsFile& file, PrefsDocument::Values& values) {
    const std::string path = file.Path().string();
    std::string text;
    std::string error;
    switch (file.Read(text, error)) {
    // A missing file is a normal first start: no warning, and the values stay empty.
    case PrefsFile::ReadResult::Missing:
        return;
    case PrefsFile::ReadResult::Failed:
        error = fmt::format("could not be read ({})", error);
        break;
    case PrefsFile::ReadResult::Read:
        // Read also returns false for a version other than PrefsDocument::VERSION, so such a file
        // is moved aside like a broken one.
        if (PrefsDocument::Read(text, path, values, error)) {
            return;
        }
        error = fmt::format("is not a valid preferences file ({})", error);
        break;
    }
    values.clear();
    std::filesystem::path movedTo;
    std::string moveError;
    if (file.MoveAside(movedTo, moveError)) {
        Log::Warning("Prefs: {} {}; moved it to {} and starting with empty preferences", path, error,
                     movedTo.string());
    } else {
        Log::Warning("Prefs: {} {}; could not move it aside ({}); starting with empty preferences", path,
                     error, moveError);
    }
}

} // namespace

bool Prefs::Open(const std::filesystem::path& directory) {
    Store& store = TheStore();
    store.file.reset();
    store.values.clear();

    std::error_code ignored;
    // absolute() returns an empty path on error, and then the directory is used as given.
    // Otherwise a later change of working directory does not move the save location.
    std::filesystem::path absolute = std::filesystem::absolute(directory, ignored);
    PrefsFile file(absolute.empty() ? directory : absolute);
    std::string error;
    if (!file.CreateDirectories(error)) {
        Log::Warning("Prefs: cannot use save directory {} ({}); preferences stay in memory only",
                     file.Directory().string(), error);
        return false;
    }
    {
        const FileLock lock(file.LockPath());
        if (lock.IsHeld()) {
            // Under the lock no save is in progress, so every temporary is a dead save's.
            if (const int removed = file.RemoveLeftoverTemporaries(); removed > 0) {
                Log::Debug("Prefs: removed {} temporary file(s) of unfinished saves in {}", removed,
                           file.Directory().string());
            }
        } else {
            Log::Warning("Prefs: could not lock {} ({}); loading without the lock", file.LockPath().string(),
                         std::error_code(lock.Error(), std::generic_category()).message());
        }
        Load(file, store.values);
    }
    // Set last: up to here the store counts as in memory only, which is also the state the early
    // return leaves.
    store.file = std::move(file);
    return true;
}

void Prefs::Close() {
    Store& store = TheStore();
    store.file.reset();
    store.values.clear();
}

std::filesystem::path Prefs::Directory() {
    const Store& store = TheStore();
    return store.file ? store.file->Directory() : std::filesystem::path();
}

std::filesystem::path Prefs::DefaultDirectory() {
    // Relative XDG_DATA_HOME values are ignored, as the XDG base directory rules ask.
    if (const char* dataHome = std::getenv("XDG_DATA_HOME");
        dataHome != nullptr && std::filesystem::path(dataHome).is_absolute()) {
        return std::filesystem::path(dataHome) / "vornly";
    }
    // An empty HOME counts as unset; it would otherwise give a path relative to the working
    // directory.
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
        return std::filesystem::path(home) / ".local" / "share" / "vornly";
    }
    std::error_code error;
    std::filesystem::path workingDirectory = std::filesystem::current_path(error);
    if (error) {
        workingDirectory = ".";
    }
    Log::Warning("Prefs: HOME is not set; keeping preferences in the working directory {}",
                 workingDirectory.string());
    return workingDirectory;
}

// True for a value of any kind, so for a key holding a string HasKey is true while GetInt returns
// its default.
bool Prefs::HasKey(std::string_view key) {
    return TheStore().values.contains(key);
}

int32_t Prefs::GetInt(std::string_view key, int32_t defaultValue) {
    const int32_t* value = Find<int32_t>(key);
    return value != nullptr ? *value : defaultValue;
}

float Prefs::GetFloat(std::string_view key, float defaultValue) {
    const float* value = Find<float>(key);
    return value != nullptr ? *value : defaultValue;
}

std::string Prefs::GetString(std::string_view key, std::string_view defaultValue) {
    const std::string* value = Find<std::string>(key);
    return value != nullptr ? *value : std::string(defaultValue);
}

void Prefs::SetInt(std::string_view key, int32_t value) {
    if (IsUsableKey(key, "SetInt")) {
        Put(key, value);
    }
}

bool Prefs::SetFloat(std::string_view key, float value) {
    if (!IsUsableKey(key, "SetFloat")) {
        return false;
    }
    // An infinity would be written as `inf.0`, which is not JSON, and the next Open would then
    // reject the whole file rather than one entry.
    if (!std::isfinite(value)) {
        Log::Warning("Prefs: SetFloat refused {} for key {}: not a finite number; the old value stays", value,
                     Utf8::Quoted(key));
        return false;
    }
    Put(key, value);
    return true;
}

bool Prefs::SetString(std::string_view key, std::string_view value) {
    if (!IsUsableKey(key, "SetString")) {
        return false;
    }
    if (!Utf8::IsValid(value)) {
        Log::Warning("Prefs: SetString refused {} for key {}: not valid UTF-8; the old value stays",
                     Utf8::Quoted(value), Utf8::Quoted(key));
        return false;
    }
    Put(key, std::string(value));
    return true;
}

void Prefs::DeleteKey(std::string_view key) {
    PrefsDocument::Values& values = TheStore().values;
    // Before C++23 map::erase takes no string_view, so the entry is found first and erased by
    // iterator.
    if (const auto found = values.find(key); found != values.end()) {
        values.erase(found);
    }
}

// Changes memory only; the file keeps its old entries until Save writes an empty "values" object.
void Prefs::DeleteAll() {
    TheStore().values.clear();
}

bool Prefs::Save() {
    const Store& store = TheStore();
    if (!store.file) {
        return true;
    }
    const PrefsFile& file = *store.file;
    std::string error;
    // The directory is made again in case it was removed while the game ran.
    bool saved = file.CreateDirectories(error);
    if (saved) {
        // Comes after CreateDirectories because the lock file lives in that directory. It is held
        // until the rename is done, so an Open that gets the lock elsewhere does not take this
        // save's temporary for a leftover.
        const FileLock lock(file.LockPath());
        if (lock.IsHeld()) {
            saved = file.WriteAtomically(PrefsDocument::Write(store.values), store.beforeRename, error);
        } else {
            error = fmt::format("lock {}: {}", file.LockPath().string(),
                                std::error_code(lock.Error(), std::generic_category()).message());
            saved = false;
        }
    }
    if (!saved) {
        Log::Error("Prefs: could not save {} ({}); the values stay in memory and the next save tries again",
                   file.Path().string(), error);
    }
    return saved;
}

void Prefs::SetBeforeRenameHook(std::function<void(const std::filesystem::path&)> hook) {
    TheStore().beforeRename = std::move(hook);
}

} // namespace Engine
