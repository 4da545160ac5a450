#include "project/projekt/FileLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

namespace zentaro {

namespace {

// The descriptor's file is still the one the name leads to.
bool StillNamed(int fd, const std::filesystem::path& file) {
    struct stat held {};
    struct stat named {};
    return ::fstat(fd, &held) == 0 && ::stat(file.c_str(), &named) == 0 && held.st_dev == named.st_dev &&
           held.st_ino == named.st_ino;
}

}  // namespace

void FileLock::Swap(FileLock& other) noexcept {
    std::swap(fd_, other.fd_);
    std::swap(inUse_, other.inUse_);
}

bool FileLock::Acquire(const std::filesystem::path& file, std::string& error) {
    Release();
    inUse_ = false;
    // A holder that saves renames a locked file over the old one, which it then lets go: a lock
    // got on the old one holds nothing. A few rounds, as saves may follow one another.
    for (int round = 0; round < 20; ++round) {
        // Without blocking: a FIFO would wait for a writer, a device might not answer at all.
        const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
        if (fd < 0) {
            error = std::strerror(errno);
            return false;
        }
        if (struct stat status{}; ::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
            error = S_ISDIR(status.st_mode) ? "it is a folder" : "it is not a regular file";
            ::close(fd);
            return false;
        }
        int result;
        do {
            result = ::flock(fd, LOCK_EX | LOCK_NB);
        } while (result != 0 && errno == EINTR);
        if (result != 0) {
            inUse_ = errno == EWOULDBLOCK;
            error = inUse_ ? "the file is in use" : std::strerror(errno);
            ::close(fd);
            return false;
        }
        if (StillNamed(fd, file)) {
            fd_ = fd;
            return true;
        }
        ::close(fd);
    }
    inUse_ = true;
    error = "the file is in use";
    return false;
}

bool FileLock::IsHeldElsewhere(const std::filesystem::path& file) {
    // Without blocking: a FIFO would wait for a writer.
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        return false;
    }
    struct stat status {};
    bool held = false;
    if (::fstat(fd, &status) == 0 && S_ISREG(status.st_mode)) {
        int result;
        do {
            result = ::flock(fd, LOCK_SH | LOCK_NB);
        } while (result != 0 && errno == EINTR);
        held = result != 0 && errno == EWOULDBLOCK;
    }
    ::close(fd);  // drops the shared lock, if taken
    return held;
}

void FileLock::Release() {
    if (fd_ >= 0) {
        ::close(fd_);  // closing the only descriptor drops the lock
        fd_ = -1;
    }
}

}  // namespace zentaro
