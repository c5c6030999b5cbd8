/*
 * Keeps the player's preferences as typed values in memory and moves them to and from one
 * directory on disk. Open takes the directory's lock and loads the main file, or the backup when
 * the main file is unusable; getters and setters then touch memory only, and changes reach the
 * disk when Save is called. All functions share the one Store behind TheStore, which has no mutex,
 * so calls must not overlap between threads. Without an open directory everything still works, but
 * only in memory.
 */
#include "engine/core/Prefs.h"

#include "engine/core/FileLock.h"
#include "engine/core/Log.h"
#include "engine/core/PrefsDocument.h"
#include "engine/core/PrefsFile.h"
#include "engine/core/Utf8.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <set>
#include <system_error>
#include <utility>

namespace Engine {
namespace {

constexpr int MAX_BACKOFF_SHIFT = 6; // at most 63 skipped calls between attempts

// Close replaces the whole struct with a fresh one, so the default of each field must mean
// "nothing open, nothing loaded".
struct Store {
    std::optional<PrefsFile> file;  // empty while the store is in memory only
    std::unique_ptr<FileLock> lock; // the directory's lock, held from Open to Close
    PrefsDocument::Values values;
    PrefsFile::BeforeRenameHook beforeRename;
    // The file as loaded, until a key that cannot be read makes a copy of it kept aside.
    std::string loadedText;
    // Set before the copy is attempted, so a failed attempt is not repeated.
    bool keptAside = false;
    bool restoredFromBackup = false;
    bool restoredNoticePending = false;
    // Set when the main file is of a newer format; Save then refuses until the store is closed.
    bool savingDisabled = false;
    bool lockedElsewhere = false;
    // Keys already reported as unreadable; a key stays listed until Close, even if its value is
    // replaced or deleted.
    std::set<std::string, std::less<>> warnedKeys;
    // Saving that fails: one line when it starts, one when it works again, back-off between.
    bool failing = false;
    // Failed attempts since the last successful save; skipped calls are not counted.
    int failures = 0;
    // Calls to Save that still return false without trying the disk.
    int skipsLeft = 0;
};

// Built on first use, so values can be set and read before Open. Open starts by closing, which
// discards them.
Store& TheStore() {
    static Store store;
    return store;
}

// The setter's name serves only the log line, which quotes the key as an excerpt because its bytes
// may not be printable.
bool IsUsableKey(std::string_view key, std::string_view setter) {
    if (Utf8::IsValid(key)) {
        return true;
    }
    Log::Warning("Prefs: {} refused key {}: not valid UTF-8", setter, Utf8::Excerpt(key, 60));
    return false;
}

// Replacing a value may also change its kind: a key that held a string holds an int after SetInt.
// The lookup by view comes first so that a key string is built only for a new key.
void Put(std::string_view key, PrefsDocument::Value value) {
    PrefsDocument::Values& values = TheStore().values;
    if (const auto found = values.find(key); found != values.end()) {
        found->second = std::move(value);
    } else {
        values.emplace(std::string(key), std::move(value));
    }
}

// The pointer refers into the store's map, so it must not be kept across a delete or Close.
const PrefsDocument::Value* FindValue(std::string_view key) {
    const PrefsDocument::Values& values = TheStore().values;
    const auto found = values.find(key);
    return found == values.end() ? nullptr : &found->second;
}

std::string Describe(const PrefsDocument::Value& value) {
    if (const int32_t* number = std::get_if<int32_t>(&value)) {
        return fmt::format("the int {}", *number);
    }
    if (const float* number = std::get_if<float>(&value)) {
        return fmt::format("the float {}", *number);
    }
    return fmt::format("the string {}", Utf8::Excerpt(std::get<std::string>(value), 40));
}

// Keeps the file as it was loaded aside once, before any save can overwrite the only copy.
void KeepLoadedFileAside() {
    Store& store = TheStore();
    // The text is empty when nothing was loaded or the copy was already dealt with.
    if (store.keptAside || store.loadedText.empty() || !store.file) {
        return;
    }
    store.keptAside = true;
    std::filesystem::path keptAt;
    std::string error;
    if (store.file->KeepAside(store.loadedText, "kept", keptAt, error)) {
        Log::Warning("Prefs: kept a copy of {} as it was loaded in {}", store.file->Path().string(),
                     keptAt.filename().string());
    } else {
        Log::Error("Prefs: could not keep a copy of {} aside ({})", store.file->Path().string(), error);
    }
    // The text has no further use, so its memory is given back whether or not the copy succeeded.
    store.loadedText.clear();
    store.loadedText.shrink_to_fit();
}

// One warning per key whose stored value a getter cannot read without loss.
void WarnUnreadable(std::string_view key, const PrefsDocument::Value& value, std::string_view wanted) {
    Store& store = TheStore();
    // The insertion fails for a key that was reported before, which ends the call without a second
    // line.
    if (!store.warnedKeys.emplace(key).second) {
        return;
    }
    Log::Warning(
        "Prefs: key {} holds {}, which does not read as {}; using the default (the stored value stays)",
        Utf8::Excerpt(key, 60), Describe(value), wanted);
    KeepLoadedFileAside();
}

// Accepts the text only if all of it is one number in range: "12" gives 12, while "12px", " 12",
// "+12" and an empty text give nothing. The float form also parses "inf" and "nan", so its caller
// must check for those.
template <typename T>
std::optional<T> FromText(const std::string& text) {
    T number{};
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, number);
    return error == std::errc() && stop == end && !text.empty() ? std::optional<T>(number) : std::nullopt;
}

// For the main file only Unusable leads on to the backup: Missing starts with an empty store, and
// Newer leaves the file where it is.
enum class FileState { Loaded, Missing, Unusable, Newer };

// Reads and parses one file. For an Unusable file the error is phrased to follow the path in a log
// line, as in "<path> is too large (...)". Values are cleared when parsing fails, so a half-read
// document does not mix with what is loaded next.
FileState ReadOne(const PrefsFile& file, const std::filesystem::path& path, PrefsDocument::Values& values,
                  std::string& text, std::string& error, int& skipped) {
    skipped = 0;
    switch (file.Read(path, text, error)) {
    case PrefsFile::ReadResult::Missing:
        return FileState::Missing;
    case PrefsFile::ReadResult::Failed:
        error = fmt::format("could not be read ({})", error);
        return FileState::Unusable;
    case PrefsFile::ReadResult::TooLarge:
        error = fmt::format("is too large ({})", error);
        return FileState::Unusable;
    case PrefsFile::ReadResult::Read:
        break;
    }
    switch (PrefsDocument::Read(text, path.string(), values, error, skipped)) {
    case PrefsDocument::ReadResult::Read:
        return FileState::Loaded;
    case PrefsDocument::ReadResult::NewerVersion:
        values.clear();
        return FileState::Newer;
    case PrefsDocument::ReadResult::NotADocument:
        break;
    }
    values.clear();
    error = fmt::format("is not a valid preferences file ({})", error);
    return FileState::Unusable;
}

// Returns a clause for the caller's log message instead of a status, because loading goes on
// whether or not the move worked.
std::string MoveAsideText(const PrefsFile& file, const std::filesystem::path& path) {
    std::filesystem::path movedTo;
    std::string error;
    if (file.MoveAside(path, "corrupt", movedTo, error)) {
        return fmt::format("moved it to {}", movedTo.filename().string()); // beside it
    }
    return fmt::format("could not move it aside ({})", error);
}

// Fills the store from the directory's files. A file that cannot be read in full is moved aside
// rather than left for the next save to overwrite, so the player's data is never destroyed.
void Load(Store& store) {
    const PrefsFile& file = *store.file;
    const std::string path = file.Path().string();
    std::string text;
    std::string error;
    int skipped = 0;
    switch (ReadOne(file, file.Path(), store.values, text, error, skipped)) {
    case FileState::Missing:
        return;
    case FileState::Loaded:
        // Kept because an unreadable value shows up only later, when a getter asks for it with
        // another type.
        store.loadedText = std::move(text);
        // Skipped entries are not in the values, so the next save would write a file without them;
        // the copy has to be made now.
        if (skipped > 0) {
            KeepLoadedFileAside();
        }
        return;
    case FileState::Newer:
        // Saving would replace the newer file with this format, so it is turned off for as long as
        // the store is open.
        store.savingDisabled = true;
        Log::Warning("Prefs: {} has {}: it is left as it is and this run does not save progress", path,
                     error);
        return;
    case FileState::Unusable:
        break;
    }
    // The main file is moved before the backup is read, and the backup's error goes into its own
    // string so that the log can give both reasons.
    const std::string moved = MoveAsideText(file, file.Path());
    std::string backupError;
    switch (ReadOne(file, file.BackupPath(), store.values, text, backupError, skipped)) {
    case FileState::Loaded:
        store.loadedText = std::move(text);
        // This flag stays set until Close, while the pending notice is cleared by the first caller
        // that takes it.
        store.restoredFromBackup = true;
        store.restoredNoticePending = true;
        Log::Warning("Prefs: {} {}; {} and restored the last good save from {}", path, error, moved,
                     file.BackupPath().filename().string());
        if (skipped > 0) {
            KeepLoadedFileAside();
        }
        return;
    case FileState::Missing:
        Log::Warning("Prefs: {} {}; {} and starting with empty preferences (no backup)", path, error, moved);
        return;
    case FileState::Newer: {
        // Renamed, not rewritten: the next save writes a backup of this format.
        std::filesystem::path keptAt;
        std::string ignored;
        file.MoveAside(file.BackupPath(), "newer", keptAt, ignored);
        Log::Warning("Prefs: {} {}; {} and starting with empty preferences (the backup is of a newer format)",
                     path, error, moved);
        return;
    }
    case FileState::Unusable:
        break;
    }
    // Neither file was usable. The backup is moved aside too, while the arguments of this message
    // are evaluated.
    Log::Warning("Prefs: {} {}; {} and starting with empty preferences (the backup {}; {})", path, error,
                 moved, backupError, MoveAsideText(file, file.BackupPath()));
}

// Saves once: the main file, then (once it reads back whole) the backup. False with the reason.
bool SaveOnce(Store& store, std::string& error) {
    const PrefsFile& file = *store.file;
    // The directory is made again in case it was removed while the game ran.
    if (!file.CreateDirectories(error)) {
        return false;
    }
    // The lock is absent when Open could not take it. It is requested here with a wait of zero,
    // not Open's LOCK_WAIT_MS, and once obtained is kept for later saves.
    if (!store.lock) {
        auto lock = std::make_unique<FileLock>(file.LockPath(), std::chrono::milliseconds(0));
        if (!lock->IsHeld()) {
            error = fmt::format("lock {}: {}", file.LockPath().string(), lock->Reason());
            return false;
        }
        store.lock = std::move(lock);
    }
    const std::string text = PrefsDocument::Write(store.values);
    // The hook is passed for the main file only; the backup below is written with an empty one.
    if (!file.WriteAtomically(text, store.beforeRename, error)) {
        return false;
    }
    std::string reread;
    std::string ignored;
    // The backup is replaced only after the main file reads back identical to what was written, so
    // a bad write cannot spoil both copies. Failing to write the backup does not fail the save.
    if (file.Read(file.Path(), reread, ignored) == PrefsFile::ReadResult::Read && reread == text &&
        !file.WriteAtomically(file.BackupPath(), text, {}, ignored)) {
        Log::Debug("Prefs: could not write the backup {} ({})", file.BackupPath().string(), ignored);
    }
    return true;
}

} // namespace

// Returns false in two cases: the directory cannot be created, or another process holds its lock,
// which IsLockedElsewhere tells apart. Both leave the store without a file, so values live in
// memory only. A lock that fails for some other reason does not stop the load, and the result is
// true.
bool Prefs::Open(const std::filesystem::path& directory) {
    // Drops the values of the previous directory and its lock, so opening the same directory again
    // does not run into this process's own lock.
    Close();
    Store& store = TheStore();

    std::error_code ignored;
    // An absolute path keeps saves in the same place if the working directory changes later. On
    // failure the result is empty and the path is used as given.
    std::filesystem::path absolute = std::filesystem::absolute(directory, ignored);
    PrefsFile file(absolute.empty() ? directory : absolute);
    std::string error;
    if (!file.CreateDirectories(error)) {
        Log::Warning("Prefs: cannot use save directory {} ({}); preferences stay in memory only",
                     file.Directory().string(), error);
        return false;
    }
    auto lock = std::make_unique<FileLock>(file.LockPath(), std::chrono::milliseconds(LOCK_WAIT_MS));
    if (lock->IsHeldElsewhere()) {
        store.lockedElsewhere = true; // the caller says so: another game runs on this directory
        return false;
    }
    if (lock->IsHeld()) {
        // Under the lock no save is in progress, so every temporary is a dead save's.
        if (const int removed = file.RemoveLeftoverTemporaries(); removed > 0) {
            Log::Debug("Prefs: removed {} temporary file(s) of unfinished saves in {}", removed,
                       file.Directory().string());
        }
        store.lock = std::move(lock);
    } else {
        // Loading is safe without it; Save tries to take it again and reports while it cannot.
        Log::Warning("Prefs: could not lock {} ({}); loading without the lock", file.LockPath().string(),
                     lock->Reason());
    }
    // Must be set before Load, which reads through store.file.
    store.file = std::move(file);
    Load(store);
    return true;
}

// Does not save: changes made since the last successful Save are lost. The rename hook is carried
// over, so it can be set before Open, which itself calls Close.
void Prefs::Close() {
    Store& store = TheStore();
    PrefsFile::BeforeRenameHook hook = std::move(store.beforeRename);
    store = Store{};
    store.beforeRename = std::move(hook);
}

// Empty while the store is in memory only.
std::filesystem::path Prefs::Directory() {
    const Store& store = TheStore();
    return store.file ? store.file->Directory() : std::filesystem::path();
}

bool Prefs::IsLockedElsewhere() {
    return TheStore().lockedElsewhere;
}

bool Prefs::RestoredFromBackup() {
    return TheStore().restoredFromBackup;
}

// Returns true once after a load that fell back to the backup, then false, so the player is told a
// single time.
bool Prefs::TakeRestoredFromBackupNotice() {
    Store& store = TheStore();
    return std::exchange(store.restoredNoticePending, false);
}

bool Prefs::IsSavingDisabled() {
    return TheStore().savingDisabled;
}

// Only picks a path; Open creates the directory. The order is XDG_DATA_HOME, then HOME, then the
// working directory.
std::filesystem::path Prefs::DefaultDirectory() {
    // Relative XDG_DATA_HOME values are ignored, as the XDG base directory rules ask.
    if (const char* dataHome = std::getenv("XDG_DATA_HOME");
        dataHome != nullptr && std::filesystem::path(dataHome).is_absolute()) {
        return std::filesystem::path(dataHome) / "vornly";
    }
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
        return std::filesystem::path(home) / ".local" / "share" / "vornly";
    }
    std::error_code error;
    std::filesystem::path workingDirectory = std::filesystem::current_path(error);
    // The lookup can fail, for example when the working directory has been removed.
    if (error) {
        workingDirectory = ".";
    }
    Log::Warning("Prefs: HOME is not set; keeping preferences in the working directory {}",
                 workingDirectory.string());
    return workingDirectory;
}

// Also true for a value that a getter cannot convert, so GetInt may still return its default for a
// key that exists.
bool Prefs::HasKey(std::string_view key) {
    return TheStore().values.contains(key);
}

// Converts only where nothing is lost: a stored float 2.0 gives 2 and the string "17" gives 17,
// while 2.5 or "abc" is reported and gives nothing. A missing key gives nothing without a warning.
std::optional<int32_t> Prefs::FindInt(std::string_view key) {
    const PrefsDocument::Value* value = FindValue(key);
    if (value == nullptr) {
        return std::nullopt;
    }
    if (const int32_t* number = std::get_if<int32_t>(value)) {
        return *number;
    }
    if (const float* number = std::get_if<float>(value)) {
        // The upper bound is exclusive because 2147483647 has no float of its own: the nearest is
        // 2147483648, and casting that to int32_t is undefined. NaN fails the first comparison and
        // infinities fail the range.
        if (std::trunc(*number) == *number && *number >= -2147483648.0f && *number < 2147483648.0f) {
            return static_cast<int32_t>(*number);
        }
    } else if (const std::optional<int32_t> parsed = FromText<int32_t>(std::get<std::string>(*value))) {
        return parsed;
    }
    WarnUnreadable(key, *value, "a 32-bit int");
    return std::nullopt;
}

// Returns stored floats as they are, and ints and strings only if they convert to a finite float
// without a warning being due.
std::optional<float> Prefs::FindFloat(std::string_view key) {
    const PrefsDocument::Value* value = FindValue(key);
    if (value == nullptr) {
        return std::nullopt;
    }
    if (const float* number = std::get_if<float>(value)) {
        return *number;
    }
    if (const int32_t* number = std::get_if<int32_t>(value)) {
        const auto converted = static_cast<float>(*number);
        // Compared as doubles, which hold every int32_t and float exactly. 16777216 passes, but
        // 16777217 becomes 16777216 as a float, so the two differ and the key is reported.
        if (static_cast<double>(converted) == static_cast<double>(*number)) {
            return converted;
        }
    } else if (const std::optional<float> parsed = FromText<float>(std::get<std::string>(*value));
               parsed && std::isfinite(*parsed)) {
        return parsed;
    }
    WarnUnreadable(key, *value, "a finite 32-bit float");
    return std::nullopt;
}

// Needs no warning, since each kind of value has a text form.
std::optional<std::string> Prefs::FindString(std::string_view key) {
    const PrefsDocument::Value* value = FindValue(key);
    if (value == nullptr) {
        return std::nullopt;
    }
    if (const std::string* text = std::get_if<std::string>(value)) {
        return *text;
    }
    if (const int32_t* number = std::get_if<int32_t>(value)) {
        return std::to_string(*number);
    }
    // fmt writes the shortest digits that read back as the same float, so 0.1f becomes "0.1" and
    // not a long expansion.
    return fmt::format("{}", std::get<float>(*value));
}

// The default covers both a missing key and an unreadable value, and is not stored.
int32_t Prefs::GetInt(std::string_view key, int32_t defaultValue) {
    return FindInt(key).value_or(defaultValue);
}

float Prefs::GetFloat(std::string_view key, float defaultValue) {
    return FindFloat(key).value_or(defaultValue);
}

std::string Prefs::GetString(std::string_view key, std::string_view defaultValue) {
    std::optional<std::string> value = FindString(key);
    return value ? std::move(*value) : std::string(defaultValue);
}

// Returns nothing, unlike the other setters: a refused key shows only in the log.
void Prefs::SetInt(std::string_view key, int32_t value) {
    if (IsUsableKey(key, "SetInt")) {
        Put(key, value);
    }
}

bool Prefs::SetFloat(std::string_view key, float value) {
    if (!IsUsableKey(key, "SetFloat")) {
        return false;
    }
    if (!std::isfinite(value)) {
        Log::Warning("Prefs: SetFloat refused {} for key {}: not a finite number; the old value stays", value,
                     Utf8::Excerpt(key, 60));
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
                     Utf8::Excerpt(value, 60), Utf8::Excerpt(key, 60));
        return false;
    }
    Put(key, std::string(value));
    return true;
}

// An absent key is ignored. The file keeps the entry until the next successful Save.
void Prefs::DeleteKey(std::string_view key) {
    PrefsDocument::Values& values = TheStore().values;
    if (const auto found = values.find(key); found != values.end()) {
        values.erase(found);
    }
}

// Clears memory only; the files on disk stay as they are until Save writes the empty set.
void Prefs::DeleteAll() {
    TheStore().values.clear();
}

// True means there is nothing left to do, which includes a store without a file, where nothing is
// written. False means the values are not on disk: saving is disabled, this call was skipped, or
// the attempt failed.
bool Prefs::Save() {
    Store& store = TheStore();
    if (!store.file) {
        return true;
    }
    if (store.savingDisabled) {
        return false;
    }
    // The back-off counts calls, not time, so how long it lasts depends on how often the game
    // saves.
    if (store.skipsLeft > 0) {
        --store.skipsLeft;
        return false;
    }
    std::string error;
    if (SaveOnce(store, error)) {
        if (store.failing) {
            Log::Info("Prefs: saving {} works again (after {} failed attempt(s))",
                      store.file->Path().string(), store.failures);
        }
        store.failing = false;
        store.failures = 0;
        return true;
    }
    ++store.failures;
    // Skips 1 call after the first failure, 3 after the second, 7 after the third, and 63 from the
    // sixth on. The cap also keeps the shift within the width of an int during a long run of
    // failures.
    store.skipsLeft = (1 << std::min(store.failures, MAX_BACKOFF_SHIFT)) - 1;
    // Only the first failure of a run is logged; the next line comes when saving works again.
    if (!store.failing) {
        store.failing = true;
        Log::Error("Prefs: could not save {} ({}); the values stay in memory and saving retries, less often "
                   "while it fails",
                   store.file->Path().string(), Utf8::Excerpt(error, 200));
    }
    return false;
}

// Replaces the earlier hook; an empty function removes it. The hook stays in place across Open and
// Close.
void Prefs::SetBeforeRenameHook(std::function<void(const std::filesystem::path&)> hook) {
    TheStore().beforeRename = std::move(hook);
}

} // namespace Engine
