#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "model/base/FieldTable.h"
#include "model/base/TBase.h"
#include "model/lists/TList_UserEdit.h"
#include "project/templates/TTemplateList.h"

namespace zentaro {

// What every database definition has, built-in or the user's customisation of one: its templates,
// its user editors and its named settings (capability flags and other values). The named settings
// are the object's user variables, stored as "name value" lines under VARIABLES. ID is the
// database id that models name in DATABASEID: up to 4999 a delivered definition, above 4999 one a
// user made. Definitions belong to no model; their lists create items without an owner.
class TTyp_sady_predek : public TBase2 {
public:
    explicit TTyp_sady_predek(ModelContext* owner);

    const char* ClassName() const override { return "TTyp_sady_predek"; }
    static const FieldTable& Fields();
    const FieldTable* GetFieldTable() const override { return &Fields(); }

    // The base fields, the variables, the own file and copies of the templates and user editors
    // (replacing the target's).
    void Assign(const TBase& source) override;
    // The children in any order; AfterReadXml once all are read. Templates and user editors are
    // appended to those already held.
    void ReadXmlFields(const TXmlElement& element) override;
    virtual void AfterReadXml() {}

    void ParseVariables() { ParseUserVariables(); }
    // The variable's Boolean value (false when it is no integer); found says whether it exists.
    bool TryGetBoolVariable(std::string_view name, bool& found);
    void SetTemplateLevel(uint8_t level);

    // Writes this definition alone as a separate definition file, replacing the file.
    void SaveToFile(const std::filesystem::path& file, std::string_view xmlHeader) const;

    // Read from a separate definition file, and so written back there, not into the list's file.
    bool HasOwnFile() const { return !OwnFileName.empty(); }

    std::string OwnFileName;  // the separate file it was read from (a path); empty otherwise
    TTemplateList Templates;
    TList_UserEdit UserEdits;
};

// A separate definition file: the header line (none when blank), then every definition's SERVER element inside
// one SERVERS element.
StringList SeparateFileLines(std::string_view xmlHeader, const std::vector<const TTyp_sady_predek*>& definitions);

// How every definition file is put on disk: the lines each followed by CR LF, replacing the file
// in one step (SaveTextFileAtomically).
void SaveDefinitionLines(const std::filesystem::path& file, const StringList& lines);

}  // namespace zentaro
