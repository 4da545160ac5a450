/*
 * Turns the lines of a map file into a table from context numbers to help pages and answers
 * lookups from it.
 */
#include "shell/logic/help/HelpMap.h"

#include "model/common/Text.h"
#include "project/files/TextFile.h"

namespace zentaro {

HelpMap HelpMap::FromText(std::string_view text) {
    HelpMap map;
    for (const std::string& raw : SplitLines(text)) {
        const std::string line = TrimBlanks(raw);
        const size_t equals = line.find('=');
        // Testing for an empty line first keeps line[0] valid.
        if (line.empty() || line[0] == '#' || equals == std::string::npos) {
            continue;
        }
        int32_t context = 0;
        // The first equals sign splits, so "7=a=b" gives page "a=b".
        const std::string page = TrimBlanks(line.substr(equals + 1));
        if (TryStrToInt(line.substr(0, equals), context) && !page.empty()) {
            // A later line for the same number replaces the earlier page.
            map.pages_[context] = page;
        }
    }
    return map;
}

HelpMap HelpMap::Load(const std::filesystem::path& helpFolder) {
    try {
        return FromText(ReadTextFile(helpFolder / kMapFile));
    } catch (const EFileError&) {
        return {};
    }
}

std::string HelpMap::PageOf(int32_t context) const {
    const auto found = pages_.find(context);
    return found != pages_.end() ? found->second : kIndexPage;
}

}  // namespace zentaro
