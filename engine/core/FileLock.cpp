/*
 * Opens or creates a lock file, checks through the open descriptor that it is a regular file, then
 * takes an exclusive flock on it. Both constructors go through Take, which either blocks or polls
 * until a deadline. Failures are recorded, not thrown, so callers must check IsHeld before relying
 * on the lock.
 */
#include "engine/core/FileLock.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <system_error>
#include <thread>
#include <unistd.h>

namespace Engine {
namespace {

constexpr std::chrono::milliseconds POLL_INTERVAL{20};

int LockOnce(int fd, int mode) {
    int result = 0;
    // A signal can interrupt flock with EINTR, which is no verdict on the lock, so the call is
    // repeated.
    do {
        result = ::flock(fd, mode);
    } while (result != 0 && errno == EINTR);
    return result == 0 ? 0 : errno;
}

} // namespace

FileLock::FileLock(const std::filesystem::path& path) {
    Take(path, false, {});
}

FileLock::FileLock(const std::filesystem::path& path, std::chrono::milliseconds wait) {
    Take(path, true, wait);
}

void FileLock::Take(const std::filesystem::path& path, bool bounded, std::chrono::milliseconds wait) {
    // O_NONBLOCK: a FIFO in the lock file's place must not stall the open; checked just below.
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NONBLOCK, 0600);
    if (fd < 0) {
        _error = errno;
        return;
    }
    struct stat status {};
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        _error = EINVAL;
        _notRegular = true;
        ::close(fd);
        return;
    }
    int error = 0;
    if (!bounded) {
        error = LockOnce(fd, LOCK_EX);
    } else {
        const auto deadline = std::chrono::steady_clock::now() + wait;
        // The lock is tried before the clock is read, so a zero wait still gets one attempt; a 50
        // ms wait tries at about 0, 20, 40 and 60 ms.
        while ((error = LockOnce(fd, LOCK_EX | LOCK_NB)) == EWOULDBLOCK &&
               std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(POLL_INTERVAL);
        }
        _heldElsewhere = error == EWOULDBLOCK;
    }
    if (error != 0) {
        _error = error;
        ::close(fd);
        return;
    }
    // Set last, so IsHeld is true only once the lock is taken.
    _fd = fd;
}

FileLock::~FileLock() {
    if (_fd >= 0) {
        // Closing the only descriptor of the open file releases the lock.
        ::close(_fd);
    }
}

std::string FileLock::Reason() const {
    if (IsHeld()) {
        return {};
    }
    if (_notRegular) {
        return "not a regular file";
    }
    if (_heldElsewhere) {
        return "held by another process";
    }
    return std::error_code(_error, std::generic_category()).message();
}

} // namespace Engine
