#pragma once
// PrefsFile: the files of one save directory as the preference store uses them: `prefs.json`, the
// lock file `prefs.lock`, the temporaries `prefs.json.tmp-XXXXXX` of saves in progress and the
// `prefs.json.corrupt-<time>` copies of files that could not be read. Knows bytes, not JSON.
//
// Callers hold a FileLock on LockPath() around every call that reads or changes files, so a
// temporary found under the lock always belongs to a save that died before its rename. Failures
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
    /// `prefs.lock` in the directory.
    std::filesystem::path LockPath() const;

    /// Creates the directory and any missing parents, each new one with mode 0700 (existing ones
    /// keep their mode). False when a component is not a directory or cannot be made.
    bool CreateDirectories(std::string& error) const;

    enum class ReadResult { Read, Missing, Failed };
    /// Reads all of `prefs.json` into `text`; Missing when there is no such file.
    ReadResult Read(std::string& text, std::string& error) const;

    /// Makes `text` the new `prefs.json` atomically: a unique temporary file in the directory is
    /// written and fsynced, `beforeRename` (when set) is called with its path, it is renamed over
    /// `prefs.json` and the directory is fsynced. On failure the temporary is removed and the old
    /// file is left as it was.
    bool WriteAtomically(std::string_view text, const BeforeRenameHook& beforeRename,
                         std::string& error) const;

    /// Renames `prefs.json` to `prefs.json.corrupt-YYYYMMDD-HHMMSS` (local time; a `-2`, `-3`, ...
    /// is added rather than replace an earlier copy) and returns the new path in `movedTo`.
    bool MoveAside(std::filesystem::path& movedTo, std::string& error) const;

    /// Deletes the temporaries of saves that never reached their rename; returns how many.
    int RemoveLeftoverTemporaries() const;

private:
    std::filesystem::path _directory;
    std::filesystem::path _path;
};

} // namespace Engine
