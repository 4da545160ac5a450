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

    // Opens and locks the file. On failure nothing is held and error says why (the file cannot be
    // opened, or someone else holds it).
    bool Acquire(const std::filesystem::path& file, std::string& error);
    void Release();
    bool IsHeld() const { return fd_ >= 0; }

private:
    int fd_ = -1;
};

}  // namespace zentaro
