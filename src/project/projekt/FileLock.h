#pragma once

#include <filesystem>
#include <string>

namespace zentaro {

// Holds a model's file so that no other model (in this program or another) opens it while it is
// open here: an exclusive, non-blocking flock on a read-only descriptor. Released by Release and
// by the destructor; a lock never taken releases nothing.
class FileLock {
public:
    FileLock() = default;
    ~FileLock() { Release(); }
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;
    // Swaps what the two hold: a save hands the lock of the file it wrote to the model.
    void Swap(FileLock& other) noexcept;

    // Opens and locks the file, never waiting: only a regular file is held. On failure nothing is
    // held and error says why (the file cannot be opened or is no regular file, or someone else
    // holds it). A lock that was got on a file replaced meanwhile (a save
    // renamed its new file over it) is let go and the file under the name asked again, so what
    // is held is always the file the name leads to.
    bool Acquire(const std::filesystem::path& file, std::string& error);
    void Release();
    bool IsHeld() const { return fd_ >= 0; }
    // The last Acquire failed because someone else holds the file.
    bool WasInUse() const { return inUse_; }

    // Some other holder (another program, or another model of this one) has the regular file
    // locked. A file that cannot be opened is held by nobody as far as this can tell.
    static bool IsHeldElsewhere(const std::filesystem::path& file);

private:
    int fd_ = -1;
    bool inUse_ = false;
};

}  // namespace zentaro
