#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace zentaro {

// One style of HTML reports: a style sheet in a folder below the style root, with the pictures
// of its folder and, when the folder has one, the sheet for printing ("{name}_print.css").
struct HtmlStyle {
    std::string name;  // the sheet's file name less ".css", as script text
    std::filesystem::path sheet;
    std::filesystem::path printSheet;  // empty when the folder has none
};

// The styles found below a style root. Folders are visited in name order, each folder's
// sub-folders before its own sheets; links to folders are not followed, so a link back up ends
// there. Sheets lying directly in the root and print sheets are not listed; a name found in two
// folders is listed twice and lookups find the first.
class HtmlStyleFolders {
public:
    // Appends the styles below root; an empty root lists nothing.
    void Scan(const std::filesystem::path& root);
    bool Empty() const { return styles_.empty(); }
    const std::vector<HtmlStyle>& Styles() const { return styles_; }
    // The first style of that name, without regard to case; nullptr when none.
    const HtmlStyle* Find(std::string_view name) const;

private:
    void ScanFolder(const std::filesystem::path& folder);
    void AddStyleFiles(const std::filesystem::path& folder);

    std::vector<HtmlStyle> styles_;
};

// The entries of a folder sorted by name; an unreadable folder has none.
std::vector<std::filesystem::directory_entry> SortedEntries(const std::filesystem::path& folder);

}  // namespace zentaro
