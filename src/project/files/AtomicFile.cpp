#include "project/files/AtomicFile.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <streambuf>
#include <system_error>

#include "model/common/Ascii.h"
#include "model/common/Paths.h"
#include "model/common/Text.h"
#include "project/files/TextFile.h"

namespace zentaro {

namespace fs = std::filesystem;

namespace {

[[noreturn]] void RaiseSaveError(const fs::path& file, const std::string& reason) {
    throw EFileError(Format("Unable to save file \"%s\": %s", ShownPath(file).c_str(), reason.c_str()));
}

// Closes the descriptor and removes the temporary file unless the rename took it.
class TempFile {
public:
    TempFile(int fd, fs::path path) : fd_(fd), path_(std::move(path)) {}
    ~TempFile() {
        Close();
        if (!committed_) {
            std::error_code ec;
            fs::remove(path_, ec);
        }
    }
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;
    int Fd() const { return fd_; }
    const fs::path& Path() const { return path_; }
    bool Close() {
        const bool ok = fd_ < 0 || ::close(fd_) == 0;
        fd_ = -1;
        return ok;
    }
    void Commit() { committed_ = true; }

private:
    int fd_;
    fs::path path_;
    bool committed_ = false;
};

bool WriteAll(int fd, const char* data, size_t size) {
    while (size > 0) {
        const ssize_t written = ::write(fd, data, size);
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        data += written;
        size -= static_cast<size_t>(written);
    }
    return true;
}

// A buffered stream onto the descriptor that keeps the system's reason for the first failed write.
// Asked to drop pages, it hands a large file to the disk as it is written, and what is on the disk
// leaves the page cache: the file is synced before the rename anyway, and its pages are never all
// held at once.
class DescriptorBuffer : public std::streambuf {
public:
    DescriptorBuffer(int fd, bool dropPages) : fd_(fd), dropping_(dropPages) {
        setp(buffer_.data(), buffer_.data() + buffer_.size());
    }
    int Error() const { return error_; }

protected:
    int_type overflow(int_type c) override {
        if (!Drain()) {
            return traits_type::eof();
        }
        if (!traits_type::eq_int_type(c, traits_type::eof())) {
            *pptr() = traits_type::to_char_type(c);
            pbump(1);
        }
        return traits_type::not_eof(c);
    }
    int sync() override { return Drain() ? 0 : -1; }
    // A part larger than the buffer goes to the descriptor without a copy.
    std::streamsize xsputn(const char* data, std::streamsize count) override {
        if (count < static_cast<std::streamsize>(buffer_.size())) {
            return std::streambuf::xsputn(data, count);
        }
        if (!Drain() || !Write(data, static_cast<size_t>(count))) {
            return 0;
        }
        return count;
    }

private:
    // Written bytes are synced and dropped a window at a time, one window behind the writing, so
    // the disk works while the next window is filled.
    static constexpr off_t kWindow = off_t{8} << 20;

    bool Drain() {
        if (!Write(pbase(), static_cast<size_t>(pptr() - pbase()))) {
            return false;
        }
        setp(buffer_.data(), buffer_.data() + buffer_.size());
        return true;
    }
    bool Write(const char* data, size_t size) {
        if (error_ != 0) {
            return false;
        }
        if (!WriteAll(fd_, data, size)) {
            error_ = errno != 0 ? errno : EIO;
            return false;
        }
        written_ += static_cast<off_t>(size);
        while (dropping_ && written_ - dropped_ >= 2 * kWindow) {
            if (::sync_file_range(fd_, dropped_ + kWindow, kWindow, SYNC_FILE_RANGE_WRITE) != 0 ||
                ::sync_file_range(fd_, dropped_, kWindow,
                                  SYNC_FILE_RANGE_WAIT_BEFORE | SYNC_FILE_RANGE_WRITE | SYNC_FILE_RANGE_WAIT_AFTER) !=
                    0) {
                // A file system that cannot sync a range is written as a whole; a failed write-back
                // is not reported again by the closing fsync, so it fails the save here.
                if (errno == ENOSYS || errno == EINVAL || errno == ESPIPE) {
                    dropping_ = false;
                    break;
                }
                error_ = errno != 0 ? errno : EIO;
                return false;
            }
            ::posix_fadvise(fd_, dropped_, kWindow, POSIX_FADV_DONTNEED);
            dropped_ += kWindow;
        }
        return true;
    }

    int fd_;
    int error_ = 0;
    off_t written_ = 0;
    off_t dropped_ = 0;
    bool dropping_;
    std::array<char, 65536> buffer_{};
};

// The extended attribute a save gives its temporary file from its creation until the file has
// taken the target's place: what marks a file left in a folder as this program's own, beyond its
// name.
constexpr const char* kTemporaryMark = "user.zentaro.unfinished-save";

// A temporary no save has written to for this long is no running save's (a running one holds its
// temporary's lock besides, but a save between its write and its rename may have let it go for the
// caller's own lock).
constexpr time_t kStaleSeconds = 5 * 60;

// ".NAME.PID.N.tmp": the name a save gives its temporary.
bool HasTemporaryName(const std::string& name) {
    if (name.size() < 8 || name.front() != '.' || !name.ends_with(".tmp")) {
        return false;
    }
    const std::string_view stem(name.data(), name.size() - 4);
    const size_t counterDot = stem.rfind('.');
    if (counterDot == std::string_view::npos || counterDot == 0) {
        return false;
    }
    const size_t pidDot = stem.rfind('.', counterDot - 1);
    if (pidDot == std::string_view::npos || pidDot == 0) {
        return false;
    }
    const std::string_view counter = stem.substr(counterDot + 1);
    const std::string_view pid = stem.substr(pidDot + 1, counterDot - pidDot - 1);
    const auto digits = [](std::string_view s) {
        return !s.empty() && s.size() <= 10 && std::all_of(s.begin(), s.end(), IsAsciiDigit);
    };
    return digits(counter) && digits(pid);
}

// ".NAME.PID.N.tmp" within the folder's longest name: a long NAME is cut, at the start of a
// character, so that a name the system takes can always be saved.
std::string TemporaryName(const fs::path& folder, const std::string& name, unsigned counter) {
    const long longest = ::pathconf(folder.c_str(), _PC_NAME_MAX);
    const size_t limit = longest > 0 ? static_cast<size_t>(longest) : 255;
    const std::string ending = Format(".%d.%u.tmp", static_cast<int>(::getpid()), counter);
    size_t keep = name.size();
    if (1 + keep + ending.size() > limit) {
        keep = limit > 1 + ending.size() ? limit - 1 - ending.size() : 0;
        while (keep > 0 && (static_cast<unsigned char>(name[keep]) & 0xC0) == 0x80) {
            --keep;
        }
    }
    return "." + name.substr(0, keep) + ending;
}

// Removes what a save killed on the way left: a file of a temporary's name, regular, the user's
// own, with no other name (not a link, nor a file linked elsewhere), written to last minutes ago,
// carrying this program's mark and held by no save. The process id in the name tells nothing: the
// save may run in another process namespace or on another machine sharing the folder, and every
// save holds its temporary's lock while it writes. Anything else, whatever its name, is none of
// this program's business. On a file system without extended attributes nothing carries the mark,
// and nothing is removed.
void RemoveIfStaleTemporary(const fs::path& file, time_t now) {
    struct stat named {};
    if (!HasTemporaryName(file.filename().string()) || ::lstat(file.c_str(), &named) != 0 || !S_ISREG(named.st_mode) ||
        named.st_uid != ::geteuid() || named.st_nlink != 1 || now - named.st_mtime < kStaleSeconds) {
        return;
    }
    const int fd = ::open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        return;
    }
    // A shared lock, which a read-only descriptor gets on every file system, is refused while a
    // save holds its exclusive one.
    struct stat opened {};
    char mark[4];
    if (::fstat(fd, &opened) == 0 && opened.st_dev == named.st_dev && opened.st_ino == named.st_ino &&
        ::fgetxattr(fd, kTemporaryMark, mark, sizeof mark) >= 0 && ::flock(fd, LOCK_SH | LOCK_NB) == 0) {
        std::error_code ignored;
        fs::remove(file, ignored);
    }
    ::close(fd);
}

void RemoveStaleTemporaries(const fs::path& folder) {
    const time_t now = ::time(nullptr);
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        RemoveIfStaleTemporary(it->path(), now);
    }
}

}  // namespace

fs::path ResolveSaveTarget(const fs::path& file) {
    fs::path target = file;
    // As many hops as the system itself follows.
    for (int hop = 0; hop < 40; ++hop) {
        std::error_code ec;
        if (!fs::is_symlink(fs::symlink_status(target, ec))) {
            return target;
        }
        const fs::path next = fs::read_symlink(target, ec);
        if (ec) {
            RaiseSaveError(file, ec.message());
        }
        target = (next.is_absolute() ? next : target.parent_path() / next).lexically_normal();
    }
    RaiseSaveError(file, std::strerror(ELOOP));
}

void SaveStreamAtomically(const fs::path& file, const std::function<void(std::ostream&)>& write,
                          const AtomicSaveOptions& options) {
    const fs::path target = ResolveSaveTarget(file);
    struct stat old {};
    const bool exists = ::stat(target.c_str(), &old) == 0;
    if (exists && S_ISDIR(old.st_mode)) {
        RaiseSaveError(file, Format("\"%s\" is a folder", ShownPath(target).c_str()));
    }
    if (exists && !S_ISREG(old.st_mode)) {
        RaiseSaveError(file, Format("\"%s\" is not a regular file", ShownPath(target).c_str()));
    }
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    std::error_code ec;
    if (options.createFolder) {
        fs::create_directories(folder, ec);
        if (ec) {
            RaiseSaveError(file, ec.message());
        }
    } else if (!fs::is_directory(folder, ec)) {
        RaiseSaveError(file, Format("the folder \"%s\" does not exist", ShownPath(folder).c_str()));
    }
    RemoveStaleTemporaries(folder);

    // A name of our own in the target's folder, so the rename stays on one file system; created
    // with the bits of the file it replaces (a new file: the usual mode), less the umask, so that
    // what others may not read of the old file they cannot read of the new one while it is written.
    static std::atomic<unsigned> counter{0};
    const mode_t createMode = exists ? (old.st_mode & 0777) : 0666;
    int fd = -1;
    fs::path tempPath;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        tempPath = folder / TemporaryName(folder, target.filename().string(), counter.fetch_add(1));
        fd = ::open(tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, createMode);
        if (fd < 0 && errno != EEXIST) {
            break;
        }
    }
    if (fd < 0) {
        RaiseSaveError(file, std::strerror(errno));
    }
    // Held while it is written, so that no sweep takes it for what a killed save left; where the
    // file system has no locks its age alone keeps it.
    ::flock(fd, LOCK_EX | LOCK_NB);
    // Where the file system keeps no mark, a killed save's file stays (nothing else is removed).
    ::fsetxattr(fd, kTemporaryMark, "1", 1, 0);
    TempFile temp(fd, tempPath);
    DescriptorBuffer buffer(temp.Fd(), options.dropWrittenPages);
    std::ostream out(&buffer);
    try {
        write(out);
        out.flush();
    } catch (...) {
        // A writer that gave up on the failed stream: the system's reason says more.
        if (buffer.Error() != 0) {
            RaiseSaveError(file, std::strerror(buffer.Error()));
        }
        throw;
    }
    if (!out) {
        RaiseSaveError(file, std::strerror(buffer.Error() != 0 ? buffer.Error() : EIO));
    }
    // The replaced file's permissions stay (a read-only file saved on request stays read-only).
    if (exists && ::fchmod(temp.Fd(), old.st_mode & 07777) != 0) {
        RaiseSaveError(file, std::strerror(errno));
    }
    if (::fsync(temp.Fd()) != 0) {
        RaiseSaveError(file, std::strerror(errno));
    }
    if (options.takeTemporary) {
        // The caller's lock (a model's) holds the file from here on; a second one would conflict.
        ::flock(temp.Fd(), LOCK_UN);
        options.takeTemporary(temp.Path());
    }
    if (options.beforeRename) {
        options.beforeRename(target);
    }
    if (::rename(temp.Path().c_str(), target.c_str()) != 0) {
        RaiseSaveError(file, std::strerror(errno));
    }
    temp.Commit();
    // Only the file in the target's place is no temporary any more: a save killed before keeps the
    // mark on what it leaves. The content is on the disk already (a close that fails now loses
    // nothing).
    ::fremovexattr(temp.Fd(), kTemporaryMark);
    temp.Close();
}

void SaveFileAtomically(const fs::path& file, std::string_view content,
                        const std::function<void(const fs::path& target)>& beforeRename) {
    AtomicSaveOptions options;
    options.beforeRename = beforeRename;
    SaveStreamAtomically(
        file, [content](std::ostream& out) { out.write(content.data(), static_cast<std::streamsize>(content.size())); },
        options);
}

}  // namespace zentaro
