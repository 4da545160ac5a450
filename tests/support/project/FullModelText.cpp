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
    // <GUID>, and the GUIDs naming other objects and the model (<MODELGUID>, <TITLEBLOCKGUID> ...).
    const size_t close = line.find('>');
    if (line.substr(0, 1) == "<" && close != std::string_view::npos && close >= 5 &&
        line.substr(close - 4, 5) == "GUID>" &&
        line.substr(1, close - 1).find_first_of(" /<") == std::string_view::npos) {
        return true;
    }
    constexpr std::array<std::string_view, 2> kTags{"<CREATED>", "<MODIFIED>"};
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
    for (const std::string& entry : lines) {
        // An entry may hold several lines of the file, each looked at (a CR inside one stays).
        std::string_view rest = entry;
        for (size_t end = rest.find('\n'); end != std::string_view::npos; end = rest.find('\n')) {
            if (!IsMadeAnew(rest.substr(0, end))) {
                text += rest.substr(0, end + 1);
            }
            rest.remove_prefix(end + 1);
        }
        if (!IsMadeAnew(rest)) {
            text += rest;
            text += '\n';
        }
    }
    return text;
}

}  // namespace zentaro::testing
