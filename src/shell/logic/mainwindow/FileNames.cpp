/*
 * Turns file names into text that can be compared or shown, and decides from the program's
 * arguments what to open or print. The filesystem calls report through an error_code, so a name
 * that cannot be resolved falls back to a less resolved form. DecideCommandLine puts the single
 * argument and the desktop's files through CanonicalFileName alike, so two spellings of one file
 * match.
 */
#include "shell/logic/mainwindow/FileNames.h"

#include <algorithm>
#include <system_error>

#include "model/common/Text.h"

namespace zentaro {

namespace fs = std::filesystem;

std::string CanonicalFileName(const fs::path& file) {
    if (file.empty()) {
        return {};
    }
    std::error_code error;
    fs::path absolute = fs::absolute(file, error);
    if (error) {
        absolute = file;
    }
    // Resolves the leading part that exists and only normalises the rest, so a file not yet
    // created gets a name too. The fallback below leaves symbolic links unresolved.
    fs::path canonical = fs::weakly_canonical(absolute, error);
    if (error) {
        canonical = absolute.lexically_normal();
    }
    return canonical.string();
}

std::string AbsoluteFileName(const fs::path& file) {
    if (file.empty()) {
        return {};
    }
    std::error_code error;
    const fs::path absolute = fs::absolute(file, error);
    return (error ? file : absolute).lexically_normal().string();
}

bool IsVersionProject(std::string_view fileName) {
    const std::string name = TrimBlanks(fileName);
    // A file called just ".DP2" has no extension for std::filesystem and is no version project.
    return SameTextTrim(fs::path(name).extension().string(), ".DP2");
}

fs::path FirstExistingFolder(const std::vector<fs::path>& candidates) {
    for (const fs::path& folder : candidates) {
        std::error_code error;
        // With the error_code, a folder that cannot be examined counts as missing and the next
        // candidate is tried.
        if (!folder.empty() && fs::is_directory(folder, error)) {
            return folder;
        }
    }
    return {};
}

CommandLineAction DecideCommandLine(const std::vector<std::string>& arguments,
                                    const std::vector<std::string>& desktopFiles) {
    using Kind = CommandLineAction::Kind;
    switch (arguments.size()) {
        case 0:
            return {};
        case 1: {
            const std::string& argument = arguments[0];
            if (SameTextTrim(argument, "-embedding")) {
                return {};
            }
            const std::string canonical = CanonicalFileName(TrimBlanks(argument));
            const bool opened = std::any_of(desktopFiles.begin(), desktopFiles.end(), [&](const std::string& file) {
                return CanonicalFileName(file) == canonical;
            });
            if (opened) {
                return {};
            }
            return {Kind::Open, argument, {}};
        }
        case 2: {
            // The switch must come first: "/p" and " a.txt " print "a.txt", the reverse order is
            // an error.
            if (!SameTextTrim(arguments[0], "/P") && !SameTextTrim(arguments[0], "-P")) {
                return {Kind::Error, {}, "Invalid parameters"};
            }
            return {Kind::Print, TrimBlanks(arguments[1]), {}};
        }
        default:
            return {Kind::Error, {}, "Invalid number of parameters"};
    }
}

}  // namespace zentaro
