#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "model/common/Services.h"
#include "model/lists/TList_TextObjectTypes.h"
#include "model/lists/TList_typ.h"
#include "project/definitions/SqlNames.h"
#include "project/definitions/TTyp_sady_predek.h"

namespace zentaro {

// A delivered (or user-made) database definition: name limits and forbidden characters, data
// types, kinds of text objects, reserved words and generation settings of one target database.
class ttyp_sady : public TTyp_sady_predek {
public:
    // IDs up to this belong to the delivered definitions; above it to definitions users made.
    static constexpr int32_t kLastBuiltInId = 4999;

    explicit ttyp_sady(ModelContext* owner);

    const char* ClassName() const override { return "ttyp_sady"; }
    static const FieldTable& Fields();
    const FieldTable* GetFieldTable() const override { return &Fields(); }

    // Every field, the data types and text-object types included (replacing the target's).
    void Assign(const TBase& source) override;
    // A user-made definition whose DEFAULTTYPEID names none of its types takes its first type.
    void AfterReadXml() override;

    bool IsUserMade() const { return ID > kLastBuiltInId; }

    // Name checks: valid when the trimmed name holds no character of INVALIDCHARACTERS (an empty
    // name is valid); message is empty when valid. A column, index or key name in the database's
    // delimiters (as a model read from a database holds it) is valid as it stands, and so is each
    // delimited part of a table name qualified by its owner (sales."Order Items").
    bool CheckTableName(std::string_view name, std::string& message) const;
    bool CheckAttributeName(std::string_view name, std::string& message) const;
    bool CheckUserName(std::string_view name, std::string& message) const;
    bool CheckIndexName(std::string_view name, std::string& message) const;
    bool CheckUniqueName(std::string_view name, std::string& message) const;
    // CheckUserName, showing its message in an error box when the name is invalid.
    bool ValidateUserName(std::string_view name, UiPrompt& prompt) const;
    bool ValidateRoleName(std::string_view name, UiPrompt& prompt) const;

    // Name makers: forbidden characters and blanks at the start dropped, every run of them inside
    // replaced by DEFAULTCHAR (SqueezeChars), then cut to the kind's limit. A constraint's name is
    // cut in bytes of UTF-8 where the definition counts them (GetNameLengthInBytes), whole characters
    // kept; one in the database's delimiters stays as it stands.
    void MakeTableName(std::string_view name, std::string& result) const;
    void MakeColumnName(std::string_view name, std::string& result) const;
    void MakeIndexName(std::string_view name, std::string& result) const;
    void MakeConstraintName(std::string_view name, std::string& result);
    // The same with the rules SqlNameRules gave: a caller making many names takes them once.
    void MakeConstraintName(std::string_view name, std::string& result, const SqlNames& rules);
    void MakeDictTypeName(std::string_view name, std::string& result) const;
    void MakeAlterKeyName(std::string_view name, std::string& result) const;
    // A name made as the makers do, cut to limit (0: nothing is left).
    std::string MakeNameWithin(std::string_view name, int32_t limit) const { return MakeName(name, limit); }
    // The longest name of a kind whose limit is that the database takes in some version: the later
    // version's length (GetLaterNameLimit) where it is longer. What the editors take and propose;
    // the model check warns of a name the definition's own version does not take.
    int32_t LongestNameTaken(int32_t limit);
    // The integer variable "ConstraintLength" when the definition has it, else MAXLENGTHCOLNAME.
    int32_t GetConstraintLength();

    // How model names and texts go into this database's SQL: the style its variable "SqlDialect"
    // names, with KEYWORDS and INVALIDCHARACTERS. Kept until one of them (or NAME) changes.
    std::shared_ptr<const SqlNames> SqlNameRules();

    // What the conversion to this database asks of it.
    bool GetIndexDescendSupp() { return Flag("lIndexDescendSupp"); }
    bool GetAtrDefaultSupp() { return Flag("lAtrDefaultSupp"); }
    bool GetAtrCheckSupp() { return Flag("lAtrCheckSupp"); }
    bool GetAtrNotNullSupp() { return Flag("lAtrNotNullSupp"); }
    bool GetDRISupp() { return Flag("lDRISupp"); }
    bool GetIndexClusterSupp() { return Flag("lIndexClusterSupp"); }
    bool GetIndexItDescendSupp() { return Flag("lIndexItDescendSupp"); }
    bool GetIndexStandSupp() { return Flag("lIndexStandSupp"); }
    bool GetIndexUniqueSupp() { return Flag("lIndexUniqueSupp"); }
    bool GetIndexCaseSensitive() { return Flag("lIndexCaseSensitive"); }
    bool GetPkNotNull() { return Flag("lPkNotNull"); }
    bool GetCardinalitySupp() { return Flag("lCardinalitySupp"); }
    // Whether the name limits count bytes of UTF-8 (as Firebird's and PostgreSQL's catalogues do)
    // rather than characters.
    bool GetNameLengthInBytes() { return Flag("lNameLengthInBytes"); }
    // Whether the database shortens a name over its limit to the limit (whole characters kept), the
    // same way in every statement, rather than refusing it (as PostgreSQL does).
    bool GetLongNamesShortened() { return Flag("lLongNamesShortened"); }
    // A later version of the database that takes names of every kind up to a length counted in
    // characters, beyond the limits of the version the definition holds (Firebird 4 after Firebird
    // 3): the variables "LaterNameLength", "LaterNameLengthVersion" and "NameLengthVersion". A
    // length of 0: no such version.
    struct LaterNameLimit {
        int32_t length = 0;
        std::string version;
        std::string laterVersion;
    };
    LaterNameLimit GetLaterNameLimit();
    // The referential-integrity defaults a new model takes.
    bool GetDriChildInsRestrict() { return Flag("lDriChildInsRestrict"); }
    bool GetDriChildUpdRestrict() { return Flag("lDriChildUpdRestrict"); }
    bool GetDriParDelCascade() { return Flag("lDriParDelCascade"); }
    bool GetDriParDelRestrict() { return Flag("lDriParDelRestrict"); }
    bool GetDriParDelSetDefault() { return Flag("lDriParDelSetDefault"); }
    bool GetDriParDelSetNull() { return Flag("lDriParDelSetNull"); }
    bool GetDriParUpdCascade() { return Flag("lDriParUpdCascade"); }
    bool GetDriParUpdRestrict() { return Flag("lDriParUpdRestrict"); }
    bool GetDriParUpdSetDefault() { return Flag("lDriParUpdSetDefault"); }
    bool GetDriParUpdSetNull() { return Flag("lDriParUpdSetNull"); }

    uint16_t MAXLENGTHTABLENAME = 0;
    uint16_t MAXLENGTHCOLNAME = 0;  // also dictionary types, alternate keys and constraints
    uint16_t MAXLENGTHINDEXNAME = 0;
    std::string DEFAULTCHAR;  // at most one character; empty removes forbidden runs
    std::string INVALIDCHARACTERS;
    TList_typ DataTypes;
    int32_t DEFAULTTYPEID = 0;
    std::string DELIMCHARACTERSPARSER;
    std::string DELIMCHARACTERSSCRIPT;
    std::string DEFAULTFOREIGNKEYNAME;
    bool DISABLED = false;  // not offered unless the user enables it
    StringList KEYWORDS;
    std::string DESCRIPTION;
    TList_TextObjectTypes TextObjectTypes;

private:
    struct SqlNameInputs {
        std::string style;
        StringList keywords;
        std::string invalid;
        std::string name;
    };

    bool Flag(std::string_view name) { return UserVariables().GetBoolean(name); }
    bool NameHasNoInvalidChar(std::string_view name) const;
    bool NameValid(std::string_view name, bool qualified) const;
    std::string MakeName(std::string_view name, int32_t limit) const;

    SqlNameInputs sqlNameInputs_;
    std::shared_ptr<const SqlNames> sqlNames_;
};

// How a model's database quotes and comments in its scripts (SqlNames::LexiconOf its dialect); what
// every dialect reads alike for a model without a definition.
inline SqlLexicon DefinitionLexicon(ttyp_sady* definition) {
    return SqlNames::LexiconOf(definition != nullptr ? definition->SqlNameRules()->GetStyle() : SqlNames::Style::None);
}

}  // namespace zentaro
