#include "project/files/TextFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>
#include <system_error>

#include "model/common/Text.h"

namespace zentaro {

namespace fs = std::filesystem;

namespace {

[[noreturn]] void RaiseSaveError(const fs::path& file, const std::string& reason) {
    throw EFileError(Format("Unable to save file \"%s\": %s", file.string().c_str(), reason.c_str()));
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

bool WriteAll(int fd, std::string_view content) {
    while (!content.empty()) {
        const ssize_t written = ::write(fd, content.data(), content.size());
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        content.remove_prefix(static_cast<size_t>(written));
    }
    return true;
}

}  // namespace

std::string ReadTextFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        throw EFileError(Format("Unable to read file \"%s\": %s", file.string().c_str(), std::strerror(errno)));
    }
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) {
        throw EFileError(Format("Unable to read file \"%s\"", file.string().c_str()));
    }
    return text.str();
}

void SaveFileAtomically(const fs::path& file, std::string_view content, const std::function<void()>& beforeRename) {
    const fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) {
        RaiseSaveError(file, ec.message());
    }

    // A name of our own in the target's folder, so the rename stays on one file system; created
    // with the usual mode less the umask, like the file it replaces would be.
    static std::atomic<unsigned> counter{0};
    int fd = -1;
    fs::path tempPath;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        tempPath = folder / Format(".%s.%d.%u.tmp", file.filename().string().c_str(), static_cast<int>(::getpid()),
                                   counter.fetch_add(1));
        fd = ::open(tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST) {
            break;
        }
    }
    if (fd < 0) {
        RaiseSaveError(file, std::strerror(errno));
    }
    TempFile temp(fd, tempPath);
    if (!WriteAll(temp.Fd(), content)) {
        RaiseSaveError(file, std::strerror(errno));
    }
    // The replaced file's permissions stay (a read-only file saved on request stays read-only).
    struct stat old {};
    if (::stat(file.c_str(), &old) == 0 && ::fchmod(temp.Fd(), old.st_mode & 07777) != 0) {
        RaiseSaveError(file, std::strerror(errno));
    }
    if (::fsync(temp.Fd()) != 0 || !temp.Close()) {
        RaiseSaveError(file, std::strerror(errno));
    }
    if (beforeRename) {
        beforeRename();
    }
    if (::rename(temp.Path().c_str(), file.c_str()) != 0) {
        RaiseSaveError(file, std::strerror(errno));
    }
    temp.Commit();
}

}  // namespace zentaro
