#include "project/files/TextFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "model/common/HugePages.h"
#include "model/common/Text.h"

namespace zentaro {

namespace {

class ReadDescriptor {
public:
    explicit ReadDescriptor(const std::filesystem::path& file) : fd_(::open(file.c_str(), O_RDONLY | O_CLOEXEC)) {}
    ~ReadDescriptor() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    ReadDescriptor(const ReadDescriptor&) = delete;
    ReadDescriptor& operator=(const ReadDescriptor&) = delete;
    int Get() const { return fd_; }

private:
    int fd_;
};

EFileError ReadError(const std::filesystem::path& file, int error) {
    return EFileError(Format("Unable to read file \"%s\": %s", file.string().c_str(), std::strerror(error)));
}

}  // namespace

std::string ReadTextFile(const std::filesystem::path& file) {
    const ReadDescriptor fd(file);
    if (fd.Get() < 0) {
        throw ReadError(file, errno);
    }
    // The size is only a hint: a file that grows or a pipe is read on to its end.
    struct stat info {};
    size_t capacity = 0;
    if (::fstat(fd.Get(), &info) == 0 && S_ISREG(info.st_mode) && info.st_size > 0) {
        capacity = static_cast<size_t>(info.st_size);
    }
    std::string text;
    text.reserve(capacity + 1);
    AdviseHugePages(text.data(), text.capacity());
    text.resize(capacity + 1);
    size_t used = 0;
    for (;;) {
        if (used == text.size()) {
            text.resize(text.size() * 2);
        }
        const ssize_t got = ::read(fd.Get(), text.data() + used, text.size() - used);
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            throw ReadError(file, errno);
        }
        if (got == 0) {
            break;
        }
        used += static_cast<size_t>(got);
    }
    text.resize(used);
    return text;
}

}  // namespace zentaro
