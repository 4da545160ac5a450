#pragma once

#include <cstdint>
#include <string>

#include "reveng/engines/TRVList.h"

namespace zentaro {

class TAtribut;
class TDict_item;
class TEntita;

// The catalogue rows the SQL Server engine reads, one class per system table or catalogue
// procedure; each field holds the column it is named after (texts as read, numbers 0 for NULL).
namespace mssql {

// One sysobjects row: a table, view, procedure, trigger, default, rule or constraint.
struct tSpTable : TRVRecord {
    int32_t id = 0;
    int32_t uid = 0;
    std::string table_qualifier;
    std::string table_owner;
    std::string table_name;
    int32_t parent_obj = 0;
    std::string type;
    bool selected = false;      // the user's tick
    TEntita* entity = nullptr;  // built from the row by Run
};

// One syscolumns row; type and usertype on 6.5, xtype and xusertype from 7 on.
struct tSpColumn : TRVRecord {
    std::string name;
    int32_t id = 0;
    int32_t colid = 0;
    int32_t type = 0;
    int32_t usertype = 0;
    int32_t xtype = 0;
    int32_t xusertype = 0;
    int32_t status = 0;
    int32_t length = 0;
    int32_t prec = 0;
    int32_t scale = 0;
    int32_t cdefault = 0;
    int32_t domain = 0;
    TAtribut* attribute = nullptr;
};

struct tSpPKey : TRVRecord {
    std::string Table_Qualifier;
    std::string Table_Owner;
    std::string Table_name;
    std::string Column_Name;
    int32_t Key_Seq = 0;
    std::string Pk_Name;
};

struct tSpFKey : TRVRecord {
    std::string PkTable_Qualifier;
    std::string PkTable_Owner;
    std::string PkTable_Name;
    std::string PkColumn_Name;
    std::string FkTable_Qualifier;
    std::string FkTable_Owner;
    std::string FkTable_Name;
    std::string FkColumn_Name;
    int32_t Key_Seq = 0;
    int32_t Update_Rule = 0;
    int32_t Delete_Rule = 0;
    std::string Fk_Name;
    std::string Pk_Name;
};

struct tSysIndex : TRVRecord {
    std::string name;
    int32_t id = 0;
    int32_t indid = 0;
    int32_t status = 0;

    // Index id 0 is the table's data, 255 its text and image data.
    bool IsIndex() const { return indid != 0 && indid != 255; }
    bool IsUnique() const { return (status & 0x2) != 0; }
    bool IsClustered() const { return (status & 0x10) != 0; }
    bool IsStatistics() const { return (status & 0x40) != 0; }
    bool IsPrimaryKey() const { return (status & 0x800) != 0; }
    bool IsUniqueConstraint() const { return (status & 0x1000) != 0; }
};

struct tSpStatistic : TRVRecord {
    std::string Table_Qualifier;
    std::string Table_Owner;
    std::string Table_Name;
    int32_t Non_Unique = 0;
    std::string Index_Qualifier;
    std::string Index_Name;
    int32_t Type = 0;
    int32_t Seq_In_Index = 0;
    std::string Column_Name;
    std::string Collation;
    int32_t Cardinality = 0;
};

struct tSysType : TRVRecord {
    int32_t usertype = 0;
    int32_t type = 0;
    int32_t xtype = 0;
    int32_t xusertype = 0;
    int32_t length = 0;
    int32_t prec = 0;
    int32_t scale = 0;
    bool allownulls = false;
    std::string name;
    std::string type_owner;
    int32_t tdefault = 0;
    int32_t domain = 0;
    TDict_item* dictType = nullptr;
};

struct tSysConstraint : TRVRecord {
    enum Kind : int32_t { kPrimaryKey = 1, kUnique = 2, kForeignKey = 3, kCheck = 4, kDefault = 5 };

    int32_t constid = 0;
    int32_t id = 0;
    int32_t colid = 0;
    int32_t status = 0;

    int32_t GetKind() const { return status & 0xF; }
    bool IsColumnLevel() const { return (status & 0x10) != 0; }
    bool IsTableLevel() const { return (status & 0x20) != 0; }
};

struct tSysComment : TRVRecord {
    int32_t id = 0;
    int32_t number = 0;
    int32_t colid = 0;
    int32_t texttype = 0;
    std::string text;
};

struct tSysUser : TRVRecord {
    int32_t uid = 0;
    std::string name;
    int32_t altuid = 0;
    int32_t issqluser = 0;
    int32_t issqlrole = 0;

    bool IsSqlUser() const { return issqluser == 1; }
    bool IsSqlRole() const { return issqlrole == 1; }
};

struct tSysMember : TRVRecord {
    std::string membername;
    std::string groupname;
};

// One object permission row; protecttype 206 denies the action, 204 and 205 grant it.
struct tSysProtect : TRVRecord {
    static constexpr int32_t kDeny = 206;

    std::string objectname;
    std::string username;
    int32_t action = 0;
    int32_t protecttype = 0;
};

struct TSysProperty : TRVRecord {
    static constexpr int32_t kTable = 3;
    static constexpr int32_t kColumn = 4;

    int32_t id = 0;
    int32_t smallid = 0;
    int32_t type = 0;
    std::string name;
    std::string value;
};

}  // namespace mssql
}  // namespace zentaro
