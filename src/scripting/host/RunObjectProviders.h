#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "scripting/host/NamedMakers.h"

namespace zentaro {

class TProjekt;
class TZNAO;

// The script objects that parts of the program above the script host make for a run ("Schema",
// "ExportImage", "Rtf", "HTML", "Verify"): each part registers its maker at start-up. A maker
// may answer nullptr (no diagram window for "ExportImage"); the name is then left out of the run.
class RunObjectProviders {
public:
    // Where an object writes its messages during the run (the console's log page); may be empty.
    using RunLog = std::function<void(const std::string& line)>;
    using Maker = std::function<std::unique_ptr<TZNAO>(TProjekt* model)>;
    using LoggingMaker = std::function<std::unique_ptr<TZNAO>(TProjekt* model, const RunLog& log)>;

    void Register(std::string name, Maker maker);
    void Register(std::string name, LoggingMaker maker) { makers_.Register(std::move(name), std::move(maker)); }
    void Unregister(std::string_view name) { makers_.Unregister(name); }
    // nullptr without a maker for the name, or when the maker made nothing.
    std::unique_ptr<TZNAO> Make(std::string_view name, TProjekt* model, const RunLog& log = {}) const;

private:
    NamedMakers<LoggingMaker> makers_;
};

}  // namespace zentaro
