#include "engine/core/FileLock.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace Engine {

FileLock::FileLock(const std::filesystem::path& path) {
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) {
        _error = errno;
        return;
    }
    int result = 0;
    do {
        result = ::flock(fd, LOCK_EX);
    } while (result != 0 && errno == EINTR);
    if (result != 0) {
        _error = errno;
        ::close(fd);
        return;
    }
    _fd = fd;
}

FileLock::~FileLock() {
    if (_fd >= 0) {
        // Closing the only descriptor of the open file releases the lock.
        ::close(_fd);
    }
}

} // namespace Engine
