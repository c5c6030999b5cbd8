#pragma once
// FileLock: an exclusive advisory lock (flock) on a lock file, held for the object's lifetime.
//
// Processes that share a directory take it around their writes so they never interleave. The
// lock belongs to this object's own open file, so two FileLocks on one path exclude each other
// even within one process. The constructor waits while another holder has the lock.
#include <filesystem>

namespace Engine {

class FileLock {
public:
    /// Opens the lock file (created with mode 0600 when missing) and waits for the lock.
    explicit FileLock(const std::filesystem::path& path);
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    bool IsHeld() const { return _fd >= 0; }
    /// The errno of the failed open or lock; 0 while the lock is held.
    int Error() const { return _error; }

private:
    int _fd = -1;
    int _error = 0;
};

} // namespace Engine
