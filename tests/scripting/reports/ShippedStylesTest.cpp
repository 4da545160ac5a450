/*
 * Checks the style folders delivered with the program against what report pages need from them.
 * The folders are found through the same scan that offers styles to the user, and each sheet is
 * read by a small CSS parser that yields plain rules of selectors and declarations. The tests then
 * ask those rules whether each class is styled, whether print sheets hide the menus and which
 * colours they use. Pictures are checked through the size stored in their GIF header.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "scripting/reports/EntityListFixture.h"
#include "scripting/reports/HtmlStyleFolders.h"
#include "support/TempFolder.h"

// The style folders the program ships as its default style root.
namespace zentaro::testing {
namespace {

namespace fs = std::filesystem;

// The classes the HTML report object writes, then those the shipped templates' bodies use.
const char* const kStyledClasses[] = {
    "topPage",  "title",    "title1",    "separator1", "title2",  "separator2", "titleimage", "topMenu",     "selected",
    "leftPage", "bookmark", "tabformat", "tabhead",    "tabdata", "section",    "subsection", "note",        "code",
    "empty",    "count",    "key",       "added",      "removed", "changed",    "picture",    "description", "diagram",
};

struct Picture {
    const char* file;
    int width;
    int height;
};
// Each style folder must hold these files in exactly these pixel sizes.
const Picture kPictures[] = {{"logo.gif", 37, 38}, {"bullet.gif", 6, 6}};

struct CssRule {
    std::vector<std::string> selectors;
    std::string declarations;
};

// Text of nothing but white space gives an empty string, which the parser relies on to notice a
// rule without a selector.
std::string Trimmed(const std::string& text) {
    const size_t first = text.find_first_not_of(" \t\r\n");
    return first == std::string::npos ? std::string()
                                      : text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

// The rules of a sheet with the rules of @-blocks among them; empty with a failure when a comment
// or a brace is left open, which makes browsers drop the rest of the sheet.
std::vector<CssRule> ParseSheet(const fs::path& sheet) {
    std::string text = ReadFile(sheet);
    for (size_t open = text.find("/*"); open != std::string::npos; open = text.find("/*", open)) {
        const size_t close = text.find("*/", open + 2);
        if (close == std::string::npos) {
            ADD_FAILURE() << sheet << ": open comment";
            return {};
        }
        text.erase(open, close + 2 - open);
    }
    std::vector<CssRule> rules;
    int blocks = 0;
    std::string pending;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '{') {
            const std::string selector = Trimmed(pending);
            pending.clear();
            // Only the opening of the block is counted and its content is read on as usual. In
            // "@media print { .a { x } }" the count goes to 1, .a is stored like any other rule,
            // and the last brace brings the count back to 0.
            if (selector.starts_with("@")) {
                ++blocks;
                continue;
            }
            // Whichever brace comes next must be a closing one; an opening one means that this
            // rule was never closed.
            const size_t close = text.find_first_of("{}", i + 1);
            if (close == std::string::npos || text[close] != '}' || selector.empty()) {
                ADD_FAILURE() << sheet << ": broken rule " << selector;
                return {};
            }
            CssRule rule;
            std::stringstream list(selector);
            for (std::string part; std::getline(list, part, ',');) {
                rule.selectors.push_back(Trimmed(part));
            }
            rule.declarations = text.substr(i + 1, close - i - 1);
            rules.push_back(std::move(rule));
            // Leaves the index on the closing brace, so the loop steps past it and it is not taken
            // for the end of an @-block.
            i = close;
        } else if (text[i] == '}') {
            // The count is compared before it is lowered, so a closing brace with no block open is
            // reported as stray.
            if (blocks-- == 0) {
                ADD_FAILURE() << sheet << ": stray }";
                return {};
            }
        } else {
            pending += text[i];
        }
    }
    // These two checks record a failure but still return the rules, so the caller's own checks run
    // as well.
    EXPECT_EQ(blocks, 0) << sheet << ": open @-block";
    EXPECT_EQ(Trimmed(pending), "") << sheet << ": text after the last rule";
    return rules;
}

bool NamesClass(const CssRule& rule, const std::string& name) {
    // The lookahead keeps a longer name from matching: "title" is not found in ".title1" or
    // ".titleimage". The class may stand anywhere in a selector, so ".title a" counts as well.
    const std::regex token("\\." + name + "(?![-_A-Za-z0-9])");
    for (const std::string& selector : rule.selectors) {
        if (std::regex_search(selector, token)) {
            return true;
        }
    }
    return false;
}

// Width and height of a GIF's logical screen, -1 when the file is no GIF.
std::pair<int, int> GifSize(const fs::path& file) {
    const std::string bytes = ReadFile(file);
    // A GIF starts with a 6-byte signature and a 7-byte screen descriptor, 13 bytes in all, and
    // ends with a semicolon as its trailer. The length is checked first, so the reads at 6 to 9
    // stay within the data.
    if (bytes.size() < 13 || !(bytes.starts_with("GIF87a") || bytes.starts_with("GIF89a")) || !bytes.ends_with(";")) {
        return {-1, -1};
    }
    const auto u16 = [&](size_t at) {
        // GIF numbers are little-endian. The casts keep bytes above 127 from turning negative
        // where char is signed.
        return static_cast<uint8_t>(bytes[at]) | (static_cast<uint8_t>(bytes[at + 1]) << 8);
    };
    return {u16(6), u16(8)};
}

std::vector<fs::path> Sheets() {
    std::vector<fs::path> sheets;
    HtmlStyleFolders folders;
    folders.Scan(ShippedStyleRoot());
    for (const HtmlStyle& style : folders.Styles()) {
        sheets.push_back(style.sheet);
        sheets.push_back(style.printSheet);
    }
    return sheets;
}

TEST(ShippedStyles, TheRootOffersTwoStylesEachWithItsPrintSheet) {
    HtmlStyleFolders folders;
    folders.Scan(ShippedStyleRoot());
    std::vector<std::string> names;
    for (const HtmlStyle& style : folders.Styles()) {
        names.push_back(style.name);
        EXPECT_EQ(style.printSheet.filename(), style.name + "_print.css") << "pages link {name}_print.css";
    }
    // The root also has a folder "None", which has pictures but no sheet and must not appear as a
    // style.
    EXPECT_EQ(names, (std::vector<std::string>{"Sand", "Slate"}));
}

// The report copies every file of the chosen folder, so a folder holds nothing but its sheets
// and the pictures the pages show.
TEST(ShippedStyles, EveryFolderHoldsOnlyItsSheetsAndBothPicturesInTheirSizes) {
    for (const char* folder : {"Sand", "Slate", "None"}) {
        std::set<std::string> expected{"logo.gif", "bullet.gif"};
        if (std::string(folder) != "None") {
            expected.insert({std::string(folder) + ".css", std::string(folder) + "_print.css"});
        }
        std::set<std::string> found;
        for (const fs::directory_entry& entry : fs::directory_iterator(ShippedStyleRoot() / folder)) {
            found.insert(entry.path().filename().string());
        }
        // Comparing whole sets reports a surplus file or subfolder as well as a missing one.
        EXPECT_EQ(found, expected) << folder;
        for (const Picture& picture : kPictures) {
            EXPECT_EQ(GifSize(ShippedStyleRoot() / folder / picture.file),
                      std::make_pair(picture.width, picture.height))
                << folder << "/" << picture.file;
        }
    }
}

TEST(ShippedStyles, EverySheetStylesEveryClassOfTheReportObjectAndTheTemplates) {
    const std::vector<fs::path> sheets = Sheets();
    // Two styles with two sheets each. Without this check an empty scan would pass, because the
    // loop would have nothing to test.
    ASSERT_EQ(sheets.size(), 4u);
    for (const fs::path& sheet : sheets) {
        const std::vector<CssRule> rules = ParseSheet(sheet);
        for (const char* name : kStyledClasses) {
            EXPECT_TRUE(std::any_of(rules.begin(), rules.end(), [&](const CssRule& r) { return NamesClass(r, name); }))
                << sheet.filename() << " does not style ." << name;
        }
    }
}

TEST(ShippedStyles, PrintSheetsHideTheMenusAndUseNoColourButBlackAndWhite) {
    // Finds hex colours and the rgb and hsl functions. A function never equals an entry of the set
    // below, so even black has to be written in hex.
    const std::regex colour("#[0-9A-Fa-f]{3,6}\\b|rgba?\\(|hsla?\\(");
    const std::set<std::string> blackAndWhite{"#000", "#000000", "#fff", "#ffffff", "#FFF", "#FFFFFF"};
    for (const fs::path& sheet : Sheets()) {
        if (sheet.stem().string().ends_with("_print")) {
            const std::vector<CssRule> rules = ParseSheet(sheet);
            for (const char* menu : {"topMenu", "leftPage", "bookmark"}) {
                EXPECT_TRUE(std::any_of(rules.begin(), rules.end(),
                                        [&](const CssRule& r) {
                                            // The class and the hiding must be in the same rule,
                                            // and the declaration must be spelled with one space
                                            // after the colon.
                                            return NamesClass(r, menu) &&
                                                   r.declarations.find("display: none") != std::string::npos;
                                        }))
                    << sheet.filename() << " prints ." << menu;
            }
            for (const CssRule& rule : rules) {
                // Only declarations are searched, so an id selector such as "#add" is not mistaken
                // for a colour.
                for (auto it = std::sregex_iterator(rule.declarations.begin(), rule.declarations.end(), colour);
                     it != std::sregex_iterator(); ++it) {
                    EXPECT_TRUE(blackAndWhite.count(it->str())) << sheet.filename() << ": " << it->str();
                }
            }
        }
    }
}

}  // namespace
}  // namespace zentaro::testing
