#pragma once
// FileLock: an exclusive advisory lock (flock) on a lock file, held for the object's lifetime.
//
// Processes that share a directory take it so they never interleave writes. The lock belongs to
// this object's own open file, so two FileLocks on one path exclude each other even within one
// process. The lock file must be a regular file: a directory, a FIFO or a device in its place is
// refused rather than opened (a FIFO would block the open). Waiting for a holder is bounded.
#include <chrono>
#include <filesystem>
#include <string>

namespace Engine {

class FileLock {
public:
    /// Opens the lock file (created with mode 0600 when missing) and waits for the lock.
    explicit FileLock(const std::filesystem::path& path);
    /// The same, but gives up once `wait` has passed while another holder keeps the lock
    /// (IsHeldElsewhere() then says so). A zero wait tries once.
    FileLock(const std::filesystem::path& path, std::chrono::milliseconds wait);
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    bool IsHeld() const { return _fd >= 0; }
    /// True when the lock was not had because another open file holds it.
    bool IsHeldElsewhere() const { return _heldElsewhere; }
    /// The errno of the failed open or lock; 0 while the lock is held.
    int Error() const { return _error; }
    /// Why the lock is not held, in a few words ("not a regular file", "Permission denied").
    std::string Reason() const;

private:
    void Take(const std::filesystem::path& path, bool bounded, std::chrono::milliseconds wait);

    int _fd = -1;
    int _error = 0;
    bool _heldElsewhere = false;
    bool _notRegular = false;
};

} // namespace Engine
