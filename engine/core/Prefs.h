#pragma once
// Prefs: the key-value preference store (player progress and settings), one JSON file per save
// directory, `prefs.json`.
//
// Each key holds one kind of value: a 32-bit integer, a 32-bit float or a UTF-8 string; an int 1
// and a float 1.0 stay apart. A getter of another kind reads the value when that loses nothing (an
// int key holding the float 40.0 reads 40, "2" reads 2); otherwise it returns its default, warns
// once for the key and keeps a copy of the file as it was loaded aside, since the next save would
// otherwise overwrite the only copy. Values live in memory; Save writes them atomically
// (temporary file, fsync, rename, directory fsync) and then, once the file reads back whole, the
// same text to the backup `prefs.json.bak` by the same path.
//
// The store holds the directory's lock (`prefs.lock`) from Open to Close, so a second game on the
// same directory cannot load progress that the first is about to overwrite: its Open waits at most
// LOCK_WAIT and then fails (IsLockedElsewhere). Files of the directory that other writers append
// to (analytics) do not take this lock. Until Open is called the store is in memory only and Save
// does nothing but succeed. Main thread only.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

class Prefs {
public:
    /// Longest wait for another holder of the directory's lock before Open gives up.
    static constexpr int LOCK_WAIT_MS = 2000;

    /// Takes the directory's lock (created with mode 0700 when missing), loads `prefs.json` and
    /// makes it the current store, replacing any earlier one without saving it (and releasing its
    /// lock). A file that cannot be read in full (not JSON, nested too deep, larger than
    /// PrefsFile::MAX_FILE_BYTES, not a regular file) is renamed aside with a `.corrupt-<time>`
    /// suffix and the store is restored from `prefs.json.bak` when that reads (RestoredFromBackup),
    /// else starts empty; one line says which. A file of a newer format version is left untouched
    /// and the store never saves (IsSavingDisabled). Returns false (and keeps an in-memory store)
    /// when the directory cannot be created or another process holds its lock.
    static bool Open(const std::filesystem::path& directory);
    /// Drops the current store without saving and goes back to an empty in-memory store.
    static void Close();
    /// The directory of the current store; empty when in memory only.
    static std::filesystem::path Directory();
    /// True when the last Open failed because another process holds the directory's lock.
    static bool IsLockedElsewhere();
    /// True when the last Open found `prefs.json` unreadable and restored the backup instead.
    static bool RestoredFromBackup();
    /// True the first time it is asked after an Open that restored the backup, false after: for
    /// the one notice that tells the player.
    static bool TakeRestoredFromBackupNotice();
    /// True when the file on disk comes from a newer format: it is never overwritten.
    static bool IsSavingDisabled();

    /// The default save directory: `$XDG_DATA_HOME/vornly` when that variable is an absolute
    /// path, else `$HOME/.local/share/vornly`; without `$HOME`, the working directory (with a
    /// warning).
    static std::filesystem::path DefaultDirectory();

    static bool HasKey(std::string_view key);
    /// The stored value read as that kind without loss (see the conversions above); nullopt when
    /// the key is absent or its value cannot be read so (one warning per key, and the loaded file
    /// is kept aside as `prefs.json.kept-<time>`). The stored value stays either way.
    static std::optional<int32_t> FindInt(std::string_view key);
    static std::optional<float> FindFloat(std::string_view key);
    static std::optional<std::string> FindString(std::string_view key);
    static int32_t GetInt(std::string_view key, int32_t defaultValue = 0);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static std::string GetString(std::string_view key, std::string_view defaultValue = {});

    static void SetInt(std::string_view key, int32_t value);
    /// Refuses NaN and infinities with a warning (returns false; the old value stays).
    static bool SetFloat(std::string_view key, float value);
    /// Refuses strings that are not valid UTF-8 with a warning (returns false).
    static bool SetString(std::string_view key, std::string_view value);

    static void DeleteKey(std::string_view key);
    static void DeleteAll();

    /// Writes every value to disk. On failure keeps the values in memory and returns false; the
    /// first failure logs one line and the first success after failures another, and the attempts
    /// in between back off (after the n-th failure in a row, the next 2^n - 1 calls, at most 63,
    /// return false without trying). False without a line while IsSavingDisabled().
    static bool Save();

    /// Test seam: called after the temporary file is written and fsynced, before the rename.
    /// The argument is the temporary file's path. Pass an empty function to remove it.
    static void SetBeforeRenameHook(std::function<void(const std::filesystem::path&)> hook);
};

} // namespace Engine
