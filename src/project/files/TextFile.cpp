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

EFileError ReadError(const std::filesystem::path& file, int error) {
    return EFileError(Format("Unable to read file \"%s\": %s", file.string().c_str(), std::strerror(error)));
}

}  // namespace

FileReader::FileReader(const std::filesystem::path& file)
    : file_(file), fd_(::open(file.c_str(), O_RDONLY | O_CLOEXEC)) {
    if (fd_ < 0) {
        throw ReadError(file, errno);
    }
    struct stat info {};
    if (::fstat(fd_, &info) == 0 && S_ISREG(info.st_mode) && info.st_size > 0) {
        sizeHint_ = static_cast<size_t>(info.st_size);
    }
}

FileReader::~FileReader() {
    ::close(fd_);
}

size_t FileReader::Read(char* buffer, size_t size) {
    if (error_ != 0) {
        throw ReadError(file_, error_);
    }
    size_t used = 0;
    while (used < size) {
        const ssize_t got = ::read(fd_, buffer + used, size - used);
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            error_ = errno;
            throw ReadError(file_, error_);
        }
        if (got == 0) {
            break;
        }
        used += static_cast<size_t>(got);
    }
    return used;
}

std::string ReadTextFile(const std::filesystem::path& file) {
    FileReader reader(file);
    // The size is only a hint: a file that grows or a pipe is read on to its end.
    std::string text;
    text.reserve(reader.SizeHint() + 1);
    AdviseHugePages(text.data(), text.capacity());
    text.resize(reader.SizeHint() + 1);
    size_t used = 0;
    for (;;) {
        if (used == text.size()) {
            text.resize(text.size() * 2);
        }
        const size_t got = reader.Read(text.data() + used, text.size() - used);
        used += got;
        if (used < text.size()) {
            break;
        }
    }
    text.resize(used);
    return text;
}

}  // namespace zentaro
