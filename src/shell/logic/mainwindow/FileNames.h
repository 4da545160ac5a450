#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace zentaro {

// A file name as the program keeps it (recent files, saved desktop): absolute and canonical as
// far as the file exists, symbolic links resolved. Two names of one file compare equal this way,
// and two names that differ only in letter case stay two files.
std::string CanonicalFileName(const std::filesystem::path& file);

// A file name as a window shows it: absolute (against the current folder) and without "." and
// ".." steps, symbolic links kept; empty stays empty.
std::string AbsoluteFileName(const std::filesystem::path& file);

// A version project: the extension ".DP2", blanks and letter case ignored.
bool IsVersionProject(std::string_view fileName);

// The folder a file dialog starts in: the first of the candidates (the folder last used with
// that dialog, the program's files folder, the home folder) that is an existing folder; empty when
// none is.
std::filesystem::path FirstExistingFolder(const std::vector<std::filesystem::path>& candidates);

// What the program's command line asks for, handled once after the saved desktop was restored.
struct CommandLineAction {
    enum class Kind { None, Open, Print, Error };
    Kind kind = Kind::None;
    std::string file;     // Open, Print
    std::string message;  // Error
};

// The arguments after the program's name: none, one file (not when it is "-embedding" or a file
// the saved desktop opened already), or "/P" or "-P" with a file to print. The print switch
// compares without regard to case; the file name is kept as given (trimmed), as letter case tells
// files apart here.
CommandLineAction DecideCommandLine(const std::vector<std::string>& arguments,
                                    const std::vector<std::string>& desktopFiles);

}  // namespace zentaro
