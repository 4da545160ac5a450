#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "model/common/Guid.h"
#include "model/objects/TTemplate.h"
#include "model/objects/TUserEdit.h"

namespace zentaro {

class ModelContext;

inline constexpr const char* kNotAnExchangeFile = "The file %s is not a template exchange file.";

// One SERVER element of the current layout: the templates or the editors of one database.
struct TemplateSet {
    enum Kind : uint8_t { kTemplates = 0, kEditors = 1 };
    Kind kind = kTemplates;
    int32_t databaseId = 0;
    std::vector<std::unique_ptr<TTemplate>> templates;
    std::vector<std::unique_ptr<TUserEdit>> editors;
};

// What a template exchange file holds, read whole before anything is imported from it. Every
// template and editor read is ticked (Selected).
struct ExchangeFile {
    using Templates = std::vector<std::unique_ptr<TTemplate>>;
    using Editors = std::vector<std::unique_ptr<TUserEdit>>;

    bool olderLayout = false;
    std::optional<int32_t> databaseId;  // PROPERTIES ID of the older layout
    std::string description;
    bool isPackage = false;
    Guid packageGuid;
    std::string packageName;
    std::string company;
    std::string author;
    std::string version;
    std::string fileName;  // without its folder
    std::string loadNote;  // the zero bytes left out of its texts; empty for none

    Templates modelTemplates;
    Templates userDatabaseTemplates;
    Templates userSystemTemplates;
    Templates databaseTemplates;  // expert mode only
    Templates systemTemplates;    // expert mode only
    Editors modelEditors;
    Editors userDatabaseEditors;
    std::vector<TemplateSet> systemSets;  // expert mode only
    std::vector<TemplateSet> userSets;

    // Database templates of either kind or user database editors: what belongs to one database.
    bool HoldsDatabaseParts() const;
    bool Empty() const;
};

// Reads the text of an exchange file in either layout. Outside expert mode the built-in blocks
// are read as the user's and the older layout's built-in templates are left out. A text that
// does not parse raises EXmlParserError naming the file; one without EXPORT kNotAnExchangeFile.
ExchangeFile ReadExchangeText(std::string text, const std::string& fileName, bool expert, ModelContext* model);
// The same for a file; EFileError when it cannot be read.
ExchangeFile ReadExchangeFile(const std::filesystem::path& file, bool expert, ModelContext* model);

}  // namespace zentaro
