#pragma once

#include <stdexcept>
#include <string>

namespace zentaro::access {

// An error of a database link: the server's or the driver's own text (never holding a password).
class EAccessError : public std::runtime_error {
public:
    explicit EAccessError(const std::string& message) : std::runtime_error(message) {}
};

// A client library, or a function it should export, is not there. Names the library file.
class ELibraryLoadError : public EAccessError {
public:
    // Without a function: the library itself did not load.
    explicit ELibraryLoadError(std::string file, const std::string& function = {});

    const std::string& File() const { return file_; }

private:
    std::string file_;
};

}  // namespace zentaro::access
