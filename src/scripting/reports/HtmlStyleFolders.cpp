/*
 * Walks the folders below a style root and turns their style sheets into a list of named styles.
 * Scan starts the recursion in ScanFolder, which goes down into a sub-folder first and then has
 * AddStyleFiles pair that folder's sheets with their print sheets. Each call of Scan appends to
 * styles_, which Find searches from the front.
 */
#include "scripting/reports/HtmlStyleFolders.h"

#include <algorithm>

#include "model/common/Cp1250.h"

namespace zentaro {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kSheetExtension = ".css";

// The link test is needed because is_directory follows links. An entry whose state cannot be read
// counts as no folder.
bool IsRealFolder(const fs::directory_entry& entry) {
    std::error_code ec;
    return !entry.is_symlink(ec) && entry.is_directory(ec);
}

bool IsFile(const fs::directory_entry& entry) {
    std::error_code ec;
    return entry.is_regular_file(ec);
}

// The file name as script text; false when it has characters the text cannot hold.
bool ScriptName(const fs::path& file, std::string& name) {
    bool lossy = false;
    name = cp1250::FromUtf8(file.filename().string(), &lossy);
    return !lossy;
}

bool HasSheetExtension(std::string_view name) {
    // The size must be greater, not equal: a file named just ".css" would give a style without a
    // name.
    return name.size() > kSheetExtension.size() &&
           cp1250::SameTextAscii(name.substr(name.size() - kSheetExtension.size()), kSheetExtension);
}

}  // namespace

std::vector<fs::directory_entry> SortedEntries(const fs::path& folder) {
    std::vector<fs::directory_entry> entries;
    std::error_code ec;
    // An error ends the loop and keeps the entries read so far. The iterator's own order is
    // unspecified, hence the sort below.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        entries.push_back(*it);
    }
    std::sort(entries.begin(), entries.end(),
              [](const fs::directory_entry& a, const fs::directory_entry& b) { return a.path() < b.path(); });
    return entries;
}

void HtmlStyleFolders::Scan(const fs::path& root) {
    if (!root.empty()) {
        ScanFolder(root);
    }
}

void HtmlStyleFolders::ScanFolder(const fs::path& folder) {
    for (const fs::directory_entry& entry : SortedEntries(folder)) {
        if (IsRealFolder(entry)) {
            ScanFolder(entry.path());
            // Called for sub-folders alone, which keeps the root's own sheets out. With folders a,
            // a/b and c the styles come in the order b, a, c.
            AddStyleFiles(entry.path());
        }
    }
}

void HtmlStyleFolders::AddStyleFiles(const fs::path& folder) {
    // All sheets are gathered before pairing, because "blue_print.css" sorts after "blue.css" and
    // would not be known yet.
    std::vector<std::pair<std::string, fs::path>> sheets;
    for (const fs::directory_entry& entry : SortedEntries(folder)) {
        std::string name;
        if (IsFile(entry) && ScriptName(entry.path(), name) && HasSheetExtension(name)) {
            sheets.emplace_back(std::move(name), entry.path());
        }
    }
    for (const auto& [fileName, sheet] : sheets) {
        if (fileName.find("_print") != std::string::npos) {
            continue;
        }
        // "blue.css" has 8 characters, less 4 for the extension gives "blue", and its print sheet
        // is then looked up as "blue_print.css".
        HtmlStyle style{fileName.substr(0, fileName.size() - kSheetExtension.size()), sheet, {}};
        const std::string printName = style.name + "_print.css";
        for (const auto& [otherName, other] : sheets) {
            if (cp1250::SameText(otherName, printName)) {
                style.printSheet = other;
                break;
            }
        }
        styles_.push_back(std::move(style));
    }
}

// The pointer leads into styles_, so a later Scan can make it invalid.
const HtmlStyle* HtmlStyleFolders::Find(std::string_view name) const {
    for (const HtmlStyle& style : styles_) {
        if (cp1250::SameText(style.name, name)) {
            return &style;
        }
    }
    return nullptr;
}

}  // namespace zentaro
