#pragma once

#include "model/common/Text.h"
#include "scripting/objects/TConsole.h"

namespace zentaro {

struct GlobalSettings;

// A "Log" that keeps its output as lines for its owner, who reads them after the run (the
// verification run, the HTML report dialogs). Write appends to the last line, Writeln starts new
// lines as the text stream does, SaveToFile writes the lines as a text stream saves them.
class TConsoleStringList : public TConsole {
public:
    TConsoleStringList(const DateFormatter& dates, std::function<void()> pump, const GlobalSettings& settings);

    const char* ClassName() const override { return "TConsoleStringList"; }

    StringList Lines;
};

}  // namespace zentaro
