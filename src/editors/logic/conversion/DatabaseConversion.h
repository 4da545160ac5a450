#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "project/convert/ConversionRun.h"

namespace zentaro {

class DefinitionStore;
class TProjekt;
class UiPrompt;

// A database definition as a dialog's list offers it.
struct DefinitionChoice {
    int32_t id = 0;
    std::string name;
    bool operator==(const DefinitionChoice&) const = default;
};

// Every enabled definition except `leaveOut`, by name.
std::vector<DefinitionChoice> EnabledDefinitionChoices(const DefinitionStore& definitions, int32_t leaveOut = 0);

// The decisions of "Conversion To Another Database": the targets offered (every enabled definition
// but the model's own, by name), the parts to carry over (all at first), whether to show the log,
// and the run that makes the converted model. The source model never changes.
class DatabaseConversion {
public:
    DatabaseConversion(const TProjekt& source, DefinitionStore& definitions, UiPrompt& prompt);

    const std::vector<DefinitionChoice>& Targets() const { return targets_; }
    // "Convert" is usable only with a target to choose.
    bool CanConvert() const { return !targets_.empty(); }

    // The converted model, in the list of open models; nullptr after an error box ("Cannot
    // convert to the same platform." for the model's own definition).
    std::unique_ptr<TProjekt> Convert(int32_t targetId) const;
    // The log is shown when asked for, and whenever it names code or defaults kept as written.
    bool ShowsReport(const TProjekt& converted) const;
    // The caption of the window that shows the log: "Conversion report: <source> to <target>".
    std::string ReportCaption(int32_t targetId) const;

    ConversionParts keep;
    bool displayReport = false;

private:
    const TProjekt& source_;
    DefinitionStore& definitions_;
    UiPrompt& prompt_;
    std::vector<DefinitionChoice> targets_;
};

}  // namespace zentaro
