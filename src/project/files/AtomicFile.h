#pragma once

#include <filesystem>
#include <functional>
#include <ostream>

namespace zentaro {

struct AtomicSaveOptions {
    // A missing folder is an error and nothing is written; only the program's own folders (its
    // settings and data) are made.
    bool createFolder = false;
    // Runs with the resolved target once the new content is safely on disk and just before the
    // rename (the model files make their backup there); an exception from it aborts the save.
    std::function<void(const std::filesystem::path& target)> beforeRename;
    // Runs with the temporary file, complete and on disk, before beforeRename: what must hold the
    // new file from the moment it replaces the target (a model's lock) takes it here, the save
    // having let its own lock on the temporary go; an exception from it aborts the save.
    std::function<void(const std::filesystem::path& temporary)> takeTemporary;
    // A large output that nobody reads back at once (a report) goes to the disk as it is written
    // and leaves the page cache: filling fresh cache pages costs more system time than the writing.
    // Model files stay cached (they are often opened again) and are synced once at the end.
    bool dropWrittenPages = false;
};

// Replaces the file's content in one step with what `write` puts into the stream: a temporary
// file in the same folder is written, flushed to disk and renamed over the target, so readers see
// the old or the new content, never a part, and the content need not be in memory at once. A
// symbolic link stays a link: its last target is what is replaced. A target that exists and is no
// regular file is refused before anything is written. Temporary files that saves killed on the way
// left in that folder are removed first: those no save has written to for minutes and none holds
// (a save holds its temporary while it writes). The temporary file is made with the permission bits of
// the file it replaces (no more than the umask lets through), so a private file is never readable
// by others on the way; a file replaced keeps its bits. The temporary's name is cut where the
// target's name is too long to carry the temporary's ending. On failure
// (also an exception from `write`) the old file stays untouched, the temporary file is removed and
// EFileError (or the exception that stopped the save) says what went wrong.
void SaveStreamAtomically(const std::filesystem::path& file, const std::function<void(std::ostream&)>& write,
                          const AtomicSaveOptions& options = {});

}  // namespace zentaro
