#include "support/project/FullModelText.h"

#include <array>
#include <string_view>

#include "model/common/Text.h"
#include "project/modelfile/ModelFile.h"

namespace zentaro::testing {

namespace {

bool IsMadeAnew(std::string_view line) {
    const size_t start = line.find_first_not_of(" \t");
    if (start == std::string_view::npos) {
        return false;
    }
    line.remove_prefix(start);
    constexpr std::array<std::string_view, 3> kTags{"<GUID>", "<CREATED>", "<MODIFIED>"};
    for (std::string_view tag : kTags) {
        if (line.substr(0, tag.size()) == tag) {
            return true;
        }
    }
    return false;
}

}  // namespace

std::string FullModelText(TProjekt& model) {
    StringList lines;
    WriteXml(model, lines);
    std::string text;
    for (const std::string& line : lines) {
        if (!IsMadeAnew(line)) {
            text += line;
            text += '\n';
        }
    }
    return text;
}

}  // namespace zentaro::testing
