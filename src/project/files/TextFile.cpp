#include "project/files/TextFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "model/common/HugePages.h"
#include "model/common/Paths.h"
#include "model/common/Text.h"

namespace zentaro {

namespace {

EFileError ReadError(const std::filesystem::path& file, int error) {
    return EFileError(Format("Unable to read file \"%s\": %s", ShownPath(file).c_str(), std::strerror(error)));
}

EFileError ReadRefusal(const std::filesystem::path& file, const std::string& reason) {
    return EFileError(Format("Unable to read file \"%s\": %s", ShownPath(file).c_str(), reason.c_str()));
}

EFileError TooLarge(const std::filesystem::path& file, size_t maxBytes) {
    const bool megabytes = maxBytes >= (size_t{1} << 20);
    return ReadRefusal(file, Format(megabytes ? "it holds more than %d MB" : "it holds more than %d bytes",
                                    static_cast<int>(megabytes ? maxBytes >> 20 : maxBytes)));
}

// Why a file of that mode is not read; empty for a regular file.
std::string KindRefused(mode_t mode) {
    if (S_ISREG(mode)) {
        return {};
    }
    return S_ISDIR(mode) ? "it is a folder" : "it is not a regular file";
}

}  // namespace

FileReader::FileReader(const std::filesystem::path& file, size_t maxBytes) : file_(file), maxBytes_(maxBytes) {
    // Asked before opening, so that a device is never opened; asked again of what was opened, in
    // case the name was replaced meanwhile. Opening does not wait for a FIFO's writer.
    struct stat info {};
    if (::stat(file.c_str(), &info) != 0) {
        throw ReadError(file, errno);
    }
    if (const std::string refused = KindRefused(info.st_mode); !refused.empty()) {
        throw ReadRefusal(file, refused);
    }
    fd_ = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd_ < 0) {
        throw ReadError(file, errno);
    }
    std::string refused;
    if (::fstat(fd_, &info) != 0) {
        refused = std::strerror(errno);
    } else {
        refused = KindRefused(info.st_mode);
    }
    if (refused.empty() && static_cast<uint64_t>(info.st_size) > maxBytes) {
        ::close(fd_);
        throw TooLarge(file, maxBytes);
    }
    if (!refused.empty()) {
        ::close(fd_);
        throw ReadRefusal(file, refused);
    }
    ::fcntl(fd_, F_SETFL, ::fcntl(fd_, F_GETFL) & ~O_NONBLOCK);
    sizeHint_ = static_cast<size_t>(info.st_size);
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
        // A file that grows while it is read (or says it is empty and is not) ends here.
        if (read_ + used > maxBytes_) {
            error_ = EFBIG;
            throw TooLarge(file_, maxBytes_);
        }
    }
    read_ += used;
    return used;
}

std::string ReadTextFile(const std::filesystem::path& file, size_t maxBytes) {
    FileReader reader(file, maxBytes);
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
