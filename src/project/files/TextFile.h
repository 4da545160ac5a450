#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

namespace zentaro {

// A file that could not be read or written; the message names the file and the system's reason.
class EFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The whole file as bytes; EFileError when it cannot be read.
std::string ReadTextFile(const std::filesystem::path& file);

// Replaces the file's content in one step: a temporary file in the same folder is written,
// flushed to disk and renamed over the target, so readers see the old or the new content, never
// a part. The folder is created when missing. On failure the old file stays untouched, the
// temporary file is removed and EFileError says what went wrong.
void SaveTextFileAtomically(const std::filesystem::path& file, std::string_view content);

}  // namespace zentaro
