#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "generator/exchange/ExportTree.h"
#include "generator/exchange/TemplateExport.h"

namespace zentaro {

class GuidGenerator;
class TPackage;

inline constexpr const char* kPackageNameEmpty = "Package name is empty.";

// What the export dialog decides: the tree and its check marks, the package page and the notes,
// the package GUID of each export and what a file gets.
class ExportChoices {
public:
    // package: the package the dialog exports (its members come ticked, its texts fill the
    // package page), or nullptr for an export of the user's choice.
    ExportChoices(DefinitionStore& definitions, TProjekt& model, bool expert, const TPackage* package,
                  GuidGenerator& guids);

    const std::vector<std::unique_ptr<ExportNode>>& Tree() const { return tree_; }
    void SelectAll() const;
    void ClearSelection() const;
    void InvertSelection() const;

    // The entries of "Save model templates as"; the index chosen is modelTemplatesAs.
    std::vector<std::string> ModelTemplatePlaces() const;
    bool Expert() const { return expert_; }

    // kPackageNameEmpty when a package export has a blank name; nothing otherwise.
    std::optional<std::string> Check() const;
    // The package's file name, blank without a package.
    std::string ProposedFileName() const;
    // The options of one export: a package export has the package's GUID, or a new one each time
    // when the dialog was opened without a package.
    TemplateExportOptions Options() const;
    // Writes the file (SaveExportFile); EFileError when that fails.
    void Save(const std::filesystem::path& file, std::string_view xmlHeader) const;

    bool packageMode = false;
    std::string packageName;
    std::string author;
    std::string company;
    std::string version;
    std::string notes;
    int modelTemplatesAs = 0;

private:
    void Preselect(const TPackage& package) const;

    DefinitionStore& definitions_;
    TProjekt& model_;
    bool expert_;
    const TPackage* package_;
    GuidGenerator& guids_;
    std::vector<std::unique_ptr<ExportNode>> tree_;
};

}  // namespace zentaro
