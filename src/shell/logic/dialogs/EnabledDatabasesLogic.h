#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace zentaro {

class DefinitionStore;
class UiPrompt;

// One built-in definition in the dialog of enabled databases.
struct EnabledDatabaseItem {
    int32_t id = 0;
    std::string name;             // Windows-1250
    std::string description;      // Windows-1250
    bool disabledItself = false;  // the definition's own DISABLED: the unlit bulb
    bool checked = false;         // offered as a target database
};

// The dialog of enabled databases: every check change is recorded in the user's customisation
// and the user definition file is written at once; the dialog has no OK or Cancel.
class EnabledDatabasesLogic {
public:
    EnabledDatabasesLogic(DefinitionStore& definitions, UiPrompt& prompt);

    // Every built-in definition in list order.
    const std::vector<EnabledDatabaseItem>& Items() const { return items_; }
    // Records the check and writes the user file. A file that cannot be written is reported; the
    // change stays in memory. False when it was not written.
    bool SetChecked(int index, bool checked);

private:
    DefinitionStore& definitions_;
    UiPrompt& prompt_;
    std::vector<EnabledDatabaseItem> items_;
};

}  // namespace zentaro
