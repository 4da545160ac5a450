#pragma once

#include <string>

#include "project/files/DataFolders.h"

namespace zentaro {

// What loading and saving the database definitions needs from the global settings.
class DefinitionSettings {
public:
    virtual ~DefinitionSettings() = default;

    // "filedef": the system definition file; blank (or a missing file) for "Zentaro.TS2" in the
    // data folders.
    virtual std::string SystemDefinitionFile() const = 0;
    // "filedefsalter": the user definition file; blank (or a missing file) for "Zentaro.TU2".
    virtual std::string UserDefinitionFile() const = 0;
    // "alterdeffiles": also load the separate definition files (*.ta2) beside the system file.
    virtual bool LoadSeparateFiles() const = 0;
    // "XmlHeader": the first line of a separate definition file.
    virtual std::string XmlHeader() const = 0;
    // The shipped data folder and the user's data folder.
    virtual DataFolders Folders() const = 0;
};

}  // namespace zentaro
