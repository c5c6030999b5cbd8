#pragma once
// PrefsFile: the files of one save directory as the preference store uses them: `prefs.json`, its
// backup `prefs.json.bak` (the last save that read back whole), the lock file `prefs.lock`, the
// temporaries `prefs.json.tmp-XXXXXX` of saves in progress and the copies kept aside:
// `prefs.json.corrupt-<time>` (a file that could not be read) and `prefs.json.kept-<time>` (a file
// read only in part). Knows bytes, not JSON.
//
// Callers hold a FileLock on LockPath() around every call that changes files, so a temporary
// found under the lock always belongs to a save that died before its rename. Failures
// are returned as one short reason ("rename: Is a directory") for the caller's log line; nothing
// here logs. Main thread only.
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace Engine {

class PrefsFile {
public:
    using BeforeRenameHook = std::function<void(const std::filesystem::path&)>;

    explicit PrefsFile(std::filesystem::path directory);

    const std::filesystem::path& Directory() const { return _directory; }
    /// `prefs.json` in the directory.
    const std::filesystem::path& Path() const { return _path; }
    /// `prefs.json.bak` in the directory.
    std::filesystem::path BackupPath() const;
    /// `prefs.lock` in the directory.
    std::filesystem::path LockPath() const;

    /// Largest file read (1 MiB; a real save is a few kilobytes). A larger file is not read at
    /// all: reading and rewriting it on every save would stall the game.
    static constexpr size_t MAX_FILE_BYTES = size_t{1} << 20;

    /// Creates the directory and any missing parents, each new one with mode 0700 (existing ones
    /// keep their mode). False when a component is not a directory or cannot be made.
    bool CreateDirectories(std::string& error) const;

    enum class ReadResult { Read, Missing, Failed, TooLarge };
    /// Reads all of `file` (Path() or BackupPath()) into `text`; Missing when there is no such
    /// file, TooLarge (nothing read) beyond MAX_FILE_BYTES, Failed for anything that is not a
    /// regular file (a FIFO is never waited on) or cannot be read.
    ReadResult Read(const std::filesystem::path& file, std::string& text, std::string& error) const;

    /// Makes `text` the new `target` (Path() by default) atomically: a unique temporary file in
    /// the directory is written and fsynced, `beforeRename` (when set) is called with its path,
    /// it is renamed over the target and the directory is fsynced. On failure the temporary is
    /// removed and the old file is left as it was.
    bool WriteAtomically(std::string_view text, const BeforeRenameHook& beforeRename,
                         std::string& error) const;
    bool WriteAtomically(const std::filesystem::path& target, std::string_view text,
                         const BeforeRenameHook& beforeRename, std::string& error) const;

    /// Renames `file` to `<file>.<label>-YYYYMMDD-HHMMSS` (local time; a `-2`, `-3`, ... is added
    /// rather than replace an earlier copy) and returns the new path in `movedTo`.
    bool MoveAside(const std::filesystem::path& file, std::string_view label, std::filesystem::path& movedTo,
                   std::string& error) const;
    /// Writes `text` (atomically) to a new `prefs.json.<label>-YYYYMMDD-HHMMSS`, named as MoveAside
    /// names, and returns its path in `keptAt`.
    bool KeepAside(std::string_view text, std::string_view label, std::filesystem::path& keptAt,
                   std::string& error) const;

    /// Deletes the temporaries of saves that never reached their rename; returns how many.
    int RemoveLeftoverTemporaries() const;

private:
    std::filesystem::path AsideName(const std::filesystem::path& file, std::string_view label,
                                    std::string& error) const;

    std::filesystem::path _directory;
    std::filesystem::path _path;
};

} // namespace Engine
