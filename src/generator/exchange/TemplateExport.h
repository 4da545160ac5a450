#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "model/common/Guid.h"
#include "model/common/Text.h"

namespace zentaro {

class DefinitionStore;
class TProjekt;

// Where a package export puts the model templates ticked in it.
enum class ModelTemplatesPlace : uint8_t {
    UserSystem,    // the user templates' SYSTEM element
    UserDatabase,  // the user templates' SERVER of the model's database
    Database,      // expert mode: the built-in templates' SERVER of the model's database
    System,        // expert mode: the built-in templates' SYSTEM element
};

// The header of a package export.
struct ExportPackage {
    Guid guid;
    std::string name;
    std::string company;
    std::string author;
    std::string version;
};

struct TemplateExportOptions {
    bool expert = false;                   // the built-in templates and editors are written too
    std::optional<ExportPackage> package;  // a package export
    std::string notes;                     // written when not blank
    ModelTemplatesPlace modelTemplatesAs = ModelTemplatesPlace::UserSystem;
};

// Appends the EXPORT element of a template exchange file: the templates and user editors whose
// Selected flag is set (the flags are left as they are). Outside a package the model's ticked
// templates of level 4 and its ticked editors get elements of their own; in a package each ticked
// model template is written once, where modelTemplatesAs says.
void WriteExportFile(const DefinitionStore& definitions, const TProjekt& model, const TemplateExportOptions& options,
                     StringList& lines);

// The header line and the EXPORT element, replacing the file in one step; EFileError naming the
// file when that fails (the old file stays).
void SaveExportFile(const std::filesystem::path& file, std::string_view xmlHeader, const DefinitionStore& definitions,
                    const TProjekt& model, const TemplateExportOptions& options);

}  // namespace zentaro
