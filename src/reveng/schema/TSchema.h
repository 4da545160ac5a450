#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "model/automation/TZNAO.h"
#include "model/common/Text.h"
#include "reveng/access/TextBridge.h"
#include "reveng/schema/SchemaCodeRecords.h"
#include "reveng/schema/SchemaSecurityRecords.h"
#include "reveng/schema/SchemaTableRecords.h"
#include "reveng/schema/TWrkList.h"

namespace zentaro {

class GlobalContext;
class SchemaRunHost;
class TProjekt;

// The schema's record lists, in their fixed order.
enum class SchemaList : uint8_t {
    DictTypes,
    Tables,
    Columns,
    PrimaryKeys,
    ForeignKeys,
    UniqueConstraints,
    ColumnCheckConstraints,
    CheckConstraints,
    Procedures,
    Views,
    Triggers,
    Indexes,
    Users,
    Roles,
    RoleToUsers,
    RolePermissions,
    UserPermissions,
    TextObjects,
};
inline constexpr int kSchemaListCount = 18;

// The properties a script fills in each new record of a list, named once: a record's values then
// come by position, and the members' ids are looked up with the first record only.
struct FillLayout {
    SchemaList list;
    std::vector<std::string> names;
    std::vector<DispId> ids;  // empty until the first record
};

// The script object "Schema" of the universal reverse engineering: a script reads a database's
// catalogue and adds one record per catalogue row, which the conversion then turns into a new
// model. The schema does no querying of its own. It owns its lists and, through them, every
// record; the model of the last conversion is only referred to.
class TSchema : public TZNAODb {
public:
    // Receives every warning and error text of the conversion.
    using LogHandler = std::function<void(TSchema& sender, const std::string& text)>;

    // global gives the database definitions and the program's version text; host opens the
    // windows of the models that Run builds (without one, Run is refused).
    explicit TSchema(GlobalContext& global, SchemaRunHost* host = nullptr);
    ~TSchema() override;

    const char* ClassName() const override { return "TSchema"; }
    std::string GetInterfaceName() const override { return "ISchema"; }
    static const MemberTable& ClassMembers();
    const MemberTable& GetMemberTable() const override { return ClassMembers(); }

    TWrkList& List(SchemaList list) { return lists_[static_cast<int>(list)]; }
    const TWrkList& List(SchemaList list) const { return lists_[static_cast<int>(list)]; }
    // A new record of the list's class with its defaults, appended to the list.
    TReTable& AddRecord(SchemaList list);

    int TableCount() const { return List(SchemaList::Tables).Count(); }
    // The caller keeps the index in range.
    TSchemaTables& GetTable(int index) const { return List(SchemaList::Tables).As<TSchemaTables>(index); }

    // The layouts the script defined (DefineFill), by number.
    std::vector<FillLayout>& FillLayouts() { return fillLayouts_; }

    // Frees the records of every list but the tables.
    void Clear();
    void ClearTables() { List(SchemaList::Tables).Clear(); }

    // The one comparison of catalogue names: identical when CaseSensitive, else SameTextTrim.
    bool SameName(std::string_view a, std::string_view b) const;

    // The ID of the data type of the built-in definition DatabaseId whose name matches (trimmed,
    // without regard to case); -1 when none. EDefinitionNotFound when there is no such definition.
    int32_t GetDataTypeIdByName(std::string_view name) const;

    // Passes the text to OnLog when it is set.
    void Log(const std::string& text);
    LogHandler OnLog;

    // The schema dump: "<SCHEMA>", PROGVERSION, TEMPLVERSION, DATABASEID, one section per list,
    // "</SCHEMA>".
    void WriteXml(StringList& lines) const;
    // The dump as UTF-8 with CR LF after each line, replacing the file in one step; EFileError
    // naming the file when it cannot be written (no file is left behind then).
    void SaveToXmlFile(const std::filesystem::path& file) const;

    // The settings a script gives the schema back to a new schema's; the records stay.
    void ResetSettings();

    // The member "Run": a new model from the records, in its own window (RunSchema).
    void Run();

    // The model built by the last successful conversion; nullptr before one, or once it is freed.
    TProjekt* Model() const;
    void SetModel(TProjekt* project);

    std::string BeforeScript;  // the new model's script-before text
    std::string AfterScript;
    bool AutoLayout = true;  // lay the new diagram out on a grid
    int32_t DatabaseId = 0;  // the target database definition
    std::string Terminator = ";";
    bool CaseSensitive = false;  // see SameName
    bool UniqueAsAlterKey = false;
    // The texts the connection read in another form than the database's; a run tells the names
    // among them (KeepOriginalNames). Unset: none.
    std::function<std::vector<access::LossyText>()> LossyTexts;

private:
    GlobalContext& global_;
    SchemaRunHost* host_;
    std::array<TWrkList, kSchemaListCount> lists_;
    DispatchHandle model_;
    std::vector<FillLayout> fillLayouts_;
};

}  // namespace zentaro
