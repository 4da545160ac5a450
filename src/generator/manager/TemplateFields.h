#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "model/common/Text.h"

namespace zentaro {

class TTemplate;

// What the templates editor's controls show of one template; the window fills its controls from
// it and hands it back on OK.
struct TemplateFields {
    std::string name;
    std::string caption;
    int category = 0;  // -1: none chosen, the template keeps its own
    int32_t language = 0;
    std::string languageCode;  // LANGUAGEWIN; empty when none is chosen
    bool mainScript = false;
    int eventType = 0;
    bool enabled = true;
    std::string author;
    std::string company;
    std::string version;
    std::string description;
    StringList source;
    std::array<int32_t, 3> position{};  // caret line, caret column, first visible line
    // Shown only.
    double created = 0;
    double modified = 0;
    std::string package;

    bool operator==(const TemplateFields&) const = default;
};

}  // namespace zentaro
