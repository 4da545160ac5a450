#pragma once

#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace zentaro {

// A file that could not be read or written; the message names the file and the system's reason.
class EFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The most a file read by the program may hold: more is no file it wrote but input without end.
inline constexpr size_t kMaxReadBytes = size_t{1} << 30;
// The most a model file read in parts may hold: the model it makes takes the memory, not the file,
// and the program writes XML model files of more than kMaxReadBytes for some 100,000 entities.
inline constexpr size_t kMaxStreamedModelBytes = size_t{16} << 30;
// The most a tag-text file of a few lines per object may hold that is parsed whole into a tree
// (version projects, layouts, dictionaries, template exchange files).
inline constexpr size_t kMaxTagFileBytes = size_t{64} << 20;

// The whole file as bytes; EFileError when it cannot be read. Only a regular file is read: a FIFO
// or a device is refused at once, without waiting for a writer; and no more than maxBytes of it,
// also when it grows while it is read.
std::string ReadTextFile(const std::filesystem::path& file, size_t maxBytes = kMaxReadBytes);

// A file read front to back in parts; EFileError when it cannot be opened or read (and from then
// on: a read that failed is not tried again). As for ReadTextFile, only a regular file is opened,
// and a read past maxBytes fails.
class FileReader {
public:
    explicit FileReader(const std::filesystem::path& file, size_t maxBytes = kMaxReadBytes);
    ~FileReader();
    FileReader(const FileReader&) = delete;
    FileReader& operator=(const FileReader&) = delete;

    // Fills the buffer with up to size bytes; fewer only at the end of the file, 0 there.
    size_t Read(char* buffer, size_t size);
    // The size the file had when opened, when it is a regular file; 0 otherwise.
    size_t SizeHint() const { return sizeHint_; }

private:
    std::filesystem::path file_;
    size_t maxBytes_;
    size_t read_ = 0;
    int fd_ = -1;
    int error_ = 0;
    size_t sizeHint_ = 0;
};

// The file a save replaces: symbolic links followed to their last target, which need not exist
// yet. EFileError when the links go round in circles.
std::filesystem::path ResolveSaveTarget(const std::filesystem::path& file);

// Replaces the file's content (text or binary bytes) in one step: a temporary file in the same
// folder is written, flushed to disk and renamed over the target, so readers see the old or the
// new content, never a part. A symbolic link stays a link: its last target is what is replaced.
// A target that exists and is no regular file (a folder, a FIFO, a device) is refused before
// anything is written. Temporary files that saves killed on the way left in that folder are
// removed first. A missing folder is an error (nothing is made); a file replaced keeps its
// permission bits.
// beforeRename, when given, runs with the resolved target once the new content is safely on disk
// and just before the rename (the model files make their backup there); an exception from it
// aborts the save like a failed write. On failure the old file stays untouched, the temporary
// file is removed and EFileError (or beforeRename's exception) says what went wrong.
void SaveFileAtomically(const std::filesystem::path& file, std::string_view content,
                        const std::function<void(const std::filesystem::path& target)>& beforeRename = {});
inline void SaveTextFileAtomically(const std::filesystem::path& file, std::string_view content) {
    SaveFileAtomically(file, content);
}

}  // namespace zentaro
