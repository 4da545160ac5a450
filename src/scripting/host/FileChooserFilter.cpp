/*
 * Rewrites a script's chooser filter for Qt's file dialogs. The text is cut at each bar and walked
 * two parts at a time, a description and its masks; the masks are cut again at semicolons by the
 * same helper and joined with blanks.
 */
#include "scripting/host/FileChooserFilter.h"

#include <vector>

#include "model/common/Text.h"

namespace zentaro {

namespace {

// Empty parts are kept, so "a||b" gives "a", "" and "b" and the pairs stay in step; empty text
// gives one empty part.
std::vector<std::string> SplitAt(std::string_view text, char separator) {
    std::vector<std::string> parts;
    size_t start = 0;
    for (size_t bar = text.find(separator); bar != std::string_view::npos; bar = text.find(separator, start)) {
        parts.emplace_back(text.substr(start, bar - start));
        start = bar + 1;
    }
    parts.emplace_back(text.substr(start));
    return parts;
}

}  // namespace

std::string ToQtFileFilter(std::string_view filter) {
    if (filter.empty()) {
        return {};
    }
    const std::vector<std::string> parts = SplitAt(filter, '|');
    std::string qt;
    // "Text|*.txt; *.log" becomes "Text (*.txt *.log)". With an odd number of parts the last
    // description has no masks to read.
    for (size_t i = 0; i < parts.size(); i += 2) {
        if (!qt.empty()) {
            qt += ";;";
        }
        const std::string description = TrimBlanks(parts[i]);
        qt += description;
        if (i + 1 < parts.size()) {
            std::string masks;
            for (const std::string& mask : SplitAt(parts[i + 1], ';')) {
                if (!TrimBlanks(mask).empty()) {
                    masks += (masks.empty() ? "" : " ") + TrimBlanks(mask);
                }
            }
            // A description that shows its masks already keeps them once.
            const std::string shown = " (" + masks + ")";
            if (!description.ends_with(shown)) {
                qt += shown;
            }
        }
    }
    return qt;
}

}  // namespace zentaro
