#pragma once

#include <string>

#include "project/definitions/DefinitionSettings.h"

// The settings the database definitions read, set directly by a test.
namespace zentaro::testing {

class FakeDefinitionSettings : public DefinitionSettings {
public:
    std::string SystemDefinitionFile() const override { return systemFile; }
    std::string UserDefinitionFile() const override { return userFile; }
    bool LoadSeparateFiles() const override { return separateFiles; }
    std::string XmlHeader() const override { return xmlHeader; }
    DataFolders Folders() const override { return folders; }

    std::string systemFile;  // "filedef"
    std::string userFile;    // "filedefsalter"
    bool separateFiles = false;
    std::string xmlHeader = "<?xml version=\"1.0\" encoding=\"windows-1250\"?>";
    DataFolders folders;
};

}  // namespace zentaro::testing
