#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace zentaro {

class DefinitionStore;

struct DatabaseItem {
    std::string name;  // Windows-1250
    int32_t id = 0;
};

// The built-in definitions the user is offered as target databases, sorted by name without
// regard to case (as the target-database list shows them).
std::vector<DatabaseItem> OfferedDatabasesByName(const DefinitionStore& definitions);
// The same in the definitions' own order (the support dialog's list).
std::vector<DatabaseItem> OfferedDatabases(const DefinitionStore& definitions);

// The choice of the target database for a new model: 0 until a database is chosen, and 0 unless
// the dialog closes with OK.
class TargetDatabaseChoice {
public:
    void Choose(int32_t databaseId) { chosenId_ = static_cast<uint16_t>(databaseId); }
    int32_t ChosenId() const { return chosenId_; }
    // OK closes the dialog only with a database chosen, so that it never closes without a model.
    bool CanAccept() const { return chosenId_ != 0; }
    int32_t Result(bool accepted) const { return accepted ? chosenId_ : 0; }

private:
    uint16_t chosenId_ = 0;  // model files keep the database ID in 16 bits
};

}  // namespace zentaro
