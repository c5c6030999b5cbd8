#pragma once
// Prefs: the key-value preference store (player progress and settings), one JSON file per save
// directory, `prefs.json`.
//
// Each key holds one kind of value: a 32-bit integer, a 32-bit float or a UTF-8 string; an int 1
// and a float 1.0 stay apart, and a getter of another kind returns its default. Values live in
// memory; Save writes them atomically (temporary file, fsync, rename, directory fsync) under an
// advisory lock so two games or parallel tests sharing a directory never interleave writes.
// Until Open is called the store is in memory only and Save does nothing but succeed.
// Main thread only.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

class Prefs {
public:
    /// Loads `prefs.json` from the directory (created with mode 0700 when missing) and makes it
    /// the current store, replacing any earlier one without saving it. A file that cannot be
    /// parsed is renamed aside with a `.corrupt-<timestamp>` suffix and the store starts empty;
    /// entries of a wrong kind are skipped one by one with a warning. Returns false (and keeps an
    /// in-memory store) when the directory cannot be created.
    static bool Open(const std::filesystem::path& directory);
    /// Drops the current store without saving and goes back to an empty in-memory store.
    static void Close();
    /// The directory of the current store; empty when in memory only.
    static std::filesystem::path Directory();

    /// The default save directory: `$XDG_DATA_HOME/vornly` when that variable is an absolute
    /// path, else `$HOME/.local/share/vornly`; without `$HOME`, the working directory (with a
    /// warning).
    static std::filesystem::path DefaultDirectory();

    static bool HasKey(std::string_view key);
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

    /// Writes every value to disk. On failure logs one line, keeps the values in memory and
    /// returns false; the next Save tries again.
    static bool Save();

    /// Test seam: called after the temporary file is written and fsynced, before the rename.
    /// The argument is the temporary file's path. Pass an empty function to remove it.
    static void SetBeforeRenameHook(std::function<void(const std::filesystem::path&)> hook);
};

} // namespace Engine
