/*
 * Does the disk work for the preference store in one directory: creates the directory path, reads
 * a file within a size limit, replaces a file atomically, sets copies aside and clears leftover
 * temporaries. Files are handled as whole texts whose content is not interpreted. Writes run
 * through the four-argument WriteAtomically, which fills a TemporaryFile, syncs and closes it,
 * renames it over the target and syncs the directory. Failures come back as a result plus a text
 * in `error`, mostly built from errno. No lock is taken here, only its path is built; callers must
 * hold it around anything that changes the directory.
 */
#include "engine/core/PrefsFile.h"

#include <fmt/format.h>

#include <cerrno>
#include <ctime>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace Engine {
namespace {

constexpr std::string_view FILE_NAME = "prefs.json";
constexpr std::string_view BACKUP_NAME = "prefs.json.bak";
constexpr std::string_view LOCK_NAME = "prefs.lock";
// RemoveLeftoverTemporaries deletes by this prefix alone, so no lasting file's name may start with
// it; `prefs.json.bak` does not.
constexpr std::string_view TEMPORARY_PREFIX = "prefs.json.tmp-";
constexpr int MAX_ASIDE_ATTEMPTS = 1000;

std::string Reason(std::string_view step, int error) {
    return fmt::format("{}: {}", step, std::error_code(error, std::generic_category()).message());
}

// write may accept only part of the text: if 4096 of 10000 bytes go out, the next round offers the
// remaining 5904. Empty text succeeds without a call.
bool WriteAll(int fd, std::string_view text) {
    while (!text.empty()) {
        const ssize_t written = ::write(fd, text.data(), text.size());
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        text.remove_prefix(static_cast<size_t>(written));
    }
    return true;
}

bool SyncDirectory(const std::filesystem::path& directory) {
    const int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    const bool synced = ::fsync(fd) == 0;
    // close can overwrite errno, and the caller builds its message from the fsync error, so that
    // value is put back afterwards.
    const int error = errno;
    ::close(fd);
    errno = error;
    return synced;
}

// A temporary file made by mkstemp; closed and deleted when it goes out of scope unless Keep()
// says it has been renamed into place.
class TemporaryFile {
public:
    explicit TemporaryFile(const std::filesystem::path& directory) {
        std::string pattern = (directory / fmt::format("{}XXXXXX", TEMPORARY_PREFIX)).string();
        // mkstemp replaces the six X characters in place, so it needs a writable, null-terminated
        // buffer; the name actually used is read back from it. When it fails, `_path` stays empty
        // and the destructor has nothing to close or delete.
        std::vector<char> name(pattern.begin(), pattern.end());
        name.push_back('\0');
        _fd = ::mkstemp(name.data());
        if (_fd >= 0) {
            _path = name.data();
        }
    }
    ~TemporaryFile() {
        if (_fd >= 0) {
            ::close(_fd);
        }
        if (!_path.empty() && !_kept) {
            ::unlink(_path.c_str());
        }
    }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    int Descriptor() const { return _fd; }
    const std::filesystem::path& Path() const { return _path; }
    /// Closes the descriptor; false (errno set) when the close reports a late write error.
    bool Close() {
        const int fd = _fd;
        // Cleared before closing, whatever close returns, so the destructor cannot close the same
        // number again after it may have been reused for another file.
        _fd = -1;
        return ::close(fd) == 0;
    }
    void Keep() { _kept = true; }

private:
    int _fd = -1;
    std::filesystem::path _path;
    bool _kept = false;
};

std::string LocalTimestamp() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    ::localtime_r(&now, &local);
    char text[32] = {};
    std::strftime(text, sizeof(text), "%Y%m%d-%H%M%S", &local);
    return text;
}

// Errs towards "taken": lstat also sees a dangling symlink, and an error other than ENOENT counts
// as existing, so a rename does not replace something that could not be examined.
bool Exists(const std::filesystem::path& path) {
    struct stat status {};
    return ::lstat(path.c_str(), &status) == 0 || errno != ENOENT;
}

} // namespace

// `_path` is built from `_directory`, not from the moved-from parameter, so the class must declare
// `_directory` first.
PrefsFile::PrefsFile(std::filesystem::path directory)
    : _directory(std::move(directory)), _path(_directory / FILE_NAME) {}

std::filesystem::path PrefsFile::BackupPath() const {
    return _directory / BACKUP_NAME;
}

std::filesystem::path PrefsFile::LockPath() const {
    return _directory / LOCK_NAME;
}

bool PrefsFile::CreateDirectories(std::string& error) const {
    std::filesystem::path current;
    // Walks from the root down: for `/a/b`, `current` becomes `/`, `/a`, then `/a/b`, so each
    // parent exists before its child is made. stat follows symlinks, so a link to a directory is
    // accepted.
    for (const std::filesystem::path& part : _directory) {
        current /= part;
        struct stat status {};
        if (::stat(current.c_str(), &status) == 0) {
            if (!S_ISDIR(status.st_mode)) {
                error = fmt::format("{} is not a directory", current.string());
                return false;
            }
            continue;
        }
        if (errno != ENOENT) {
            error = Reason(fmt::format("stat {}", current.string()), errno);
            return false;
        }
        if (::mkdir(current.c_str(), 0700) != 0) {
            if (errno == EEXIST) {
                continue; // made by someone else meanwhile; keep their mode
            }
            error = Reason(fmt::format("mkdir {}", current.string()), errno);
            return false;
        }
        // mkdir applies the umask; set the mode exactly so a strange umask cannot lock us out.
        ::chmod(current.c_str(), 0700);
    }
    return true;
}

PrefsFile::ReadResult PrefsFile::Read(const std::filesystem::path& file, std::string& text,
                                      std::string& error) const {
    text.clear();
    // O_NONBLOCK: opening a FIFO for reading would otherwise wait for a writer for ever.
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        if (errno == ENOENT) {
            return ReadResult::Missing;
        }
        error = Reason("open", errno);
        return ReadResult::Failed;
    }
    struct stat status {};
    // Checked on the open descriptor, so the file examined is the file read. This also turns away
    // a FIFO, which the non-blocking open lets through.
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        error = "not a regular file";
        ::close(fd);
        return ReadResult::Failed;
    }
    if (status.st_size > static_cast<off_t>(MAX_FILE_BYTES)) {
        error = fmt::format("{} bytes, more than the limit of {}", status.st_size, MAX_FILE_BYTES);
        ::close(fd);
        return ReadResult::TooLarge;
    }
    char buffer[16384];
    for (;;) {
        const ssize_t count = ::read(fd, buffer, sizeof(buffer));
        if (count == 0) {
            break;
        }
        if (count < 0) {
            if (errno == EINTR) {
                continue;
            }
            // `text` may already hold part of the file here; only the result Read means it is
            // complete.
            error = Reason("read", errno);
            ::close(fd);
            return ReadResult::Failed;
        }
        text.append(buffer, static_cast<size_t>(count));
        // The size check above saw one moment only. Testing after each block keeps a growing file
        // from passing the limit by more than one buffer.
        if (text.size() > MAX_FILE_BYTES) { // grew while we read
            error = fmt::format("more than the limit of {} bytes", MAX_FILE_BYTES);
            text.clear();
            ::close(fd);
            return ReadResult::TooLarge;
        }
    }
    ::close(fd);
    return ReadResult::Read;
}

bool PrefsFile::WriteAtomically(std::string_view text, const BeforeRenameHook& beforeRename,
                                std::string& error) const {
    return WriteAtomically(_path, text, beforeRename, error);
}

// `target` must lie in `_directory`: the temporary is created there, which keeps the rename within
// one filesystem, and that is the directory synced afterwards. Every failure before the rename
// leaves the old target untouched, and the destructor removes the temporary.
bool PrefsFile::WriteAtomically(const std::filesystem::path& target, std::string_view text,
                                const BeforeRenameHook& beforeRename, std::string& error) const {
    TemporaryFile temporary(_directory);
    if (temporary.Descriptor() < 0) {
        error = Reason("create temporary file", errno);
        return false;
    }
    if (!WriteAll(temporary.Descriptor(), text)) {
        error = Reason(fmt::format("write {}", temporary.Path().string()), errno);
        return false;
    }
    // The data must reach the disk before the rename; otherwise a power failure could leave the
    // target's name on an empty or partial file.
    if (::fsync(temporary.Descriptor()) != 0) {
        error = Reason(fmt::format("fsync {}", temporary.Path().string()), errno);
        return false;
    }
    if (!temporary.Close()) {
        error = Reason(fmt::format("close {}", temporary.Path().string()), errno);
        return false;
    }
    if (beforeRename) {
        beforeRename(temporary.Path());
    }
    if (::rename(temporary.Path().c_str(), target.c_str()) != 0) {
        error = Reason("rename", errno);
        return false;
    }
    // The temporary's name is gone after the rename, so the destructor must no longer unlink it.
    temporary.Keep();
    // Without this the rename itself may be lost on power failure, bringing back the old file.
    if (!SyncDirectory(_directory)) {
        // The target already holds the new text at this point; false means only that the rename
        // may not survive a power failure.
        error = Reason(fmt::format("fsync {}", _directory.string()), errno);
        return false;
    }
    return true;
}

// A fresh name `<file>.<label>-<time>[-N]` for a copy kept aside, or empty when all are taken.
std::filesystem::path PrefsFile::AsideName(const std::filesystem::path& file, std::string_view label,
                                           std::string& error) const {
    const std::string base = fmt::format("{}.{}-{}", file.string(), label, LocalTimestamp());
    for (int attempt = 1; attempt <= MAX_ASIDE_ATTEMPTS; ++attempt) {
        // Tries the plain name first, then `-2`, `-3` and so on up to `-1000`, so several copies
        // within one second get different names.
        std::filesystem::path candidate = attempt == 1 ? base : fmt::format("{}-{}", base, attempt);
        if (!Exists(candidate)) {
            return candidate;
        }
    }
    error = fmt::format("{} names like {} are taken", MAX_ASIDE_ATTEMPTS, base);
    return {};
}

bool PrefsFile::MoveAside(const std::filesystem::path& file, std::string_view label,
                          std::filesystem::path& movedTo, std::string& error) const {
    const std::filesystem::path candidate = AsideName(file, label, error);
    if (candidate.empty()) {
        return false;
    }
    // Check-then-rename is safe here: every writer of this directory holds the lock.
    if (::rename(file.c_str(), candidate.c_str()) != 0) {
        error = Reason("rename", errno);
        return false;
    }
    movedTo = candidate;
    return true;
}

// Writes the caller's text, not the file now on disk, under a name derived from `prefs.json`. The
// empty hook means the before-rename callback does not run for these copies.
bool PrefsFile::KeepAside(std::string_view text, std::string_view label, std::filesystem::path& keptAt,
                          std::string& error) const {
    const std::filesystem::path candidate = AsideName(_path, label, error);
    if (candidate.empty() || !WriteAtomically(candidate, text, {}, error)) {
        return false;
    }
    keptAt = candidate;
    return true;
}

// Clears what a process that died before its TemporaryFile destructor ran left behind. It cannot
// tell a leftover from a temporary still being written, hence the need for the lock. A listing
// error ends the loop, and the count so far is returned.
int PrefsFile::RemoveLeftoverTemporaries() const {
    int removed = 0;
    std::error_code error;
    for (std::filesystem::directory_iterator entry(_directory, error), end; !error && entry != end;
         entry.increment(error)) {
        const std::string name = entry->path().filename().string();
        if (name.starts_with(TEMPORARY_PREFIX) && ::unlink(entry->path().c_str()) == 0) {
            ++removed;
        }
    }
    return removed;
}

} // namespace Engine
