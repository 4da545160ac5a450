#include "reveng/engines/mssql/MssqlCatalogReader.h"

#include <memory>
#include <stdexcept>

#include "model/common/Text.h"
#include "reveng/engines/mssql/MssqlRecords.h"
#include "reveng/engines/mssql/MssqlStatement.h"
#include "reveng/engines/mssql/TRevBdeMSSQL.h"

namespace zentaro::mssql {

namespace {

constexpr int32_t kSystemObject = 2;
constexpr int kCommentPieces = 16;

int32_t Int(const MssqlStatement& row, std::string_view column) {
    return static_cast<int32_t>(row.GetInteger(column));
}

std::string TrimRight(std::string text) {
    while (!text.empty() && (text.back() == ' ' || text.back() == '\0')) {
        text.pop_back();
    }
    return text;
}

// Closes the statement on every way out.
class ClosedAfter {
public:
    explicit ClosedAfter(MssqlStatement& statement) : statement_(statement) {}
    ~ClosedAfter() { statement_.Close(); }
    ClosedAfter(const ClosedAfter&) = delete;
    ClosedAfter& operator=(const ClosedAfter&) = delete;

private:
    MssqlStatement& statement_;
};

}  // namespace

MssqlStatement& MssqlCatalogReader::Statement() const {
    if (statement_ == nullptr) {
        throw std::logic_error("The catalogue reader has no connection");
    }
    return *statement_;
}

std::string MssqlCatalogReader::Text(const MssqlStatement& row, std::string_view column) const {
    std::string text = row.GetText(column);
    return kind_ == ReaderKind::Odbc ? TrimBlanks(text) : text;
}

void MssqlCatalogReader::ForEachRow(const StringList& sql, const std::function<void(const MssqlStatement&)>& read) {
    MssqlStatement& statement = Statement();
    ClosedAfter closed(statement);
    statement.Open(sql);
    while (!statement.Eof()) {
        read(statement);
        statement.Next();
        if (ProcessEvents) {
            ProcessEvents();
        }
    }
}

void MssqlCatalogReader::LoadCatalog(TRevBdeMSSQL& engine) {
    LoadTables(engine);
    LoadColumns(engine);
    LoadTypes(engine);
    LoadIndexes(engine);
    ForEachRow(QueryText(kind_, CatalogQuery::Constraints), [&](const MssqlStatement& row) {
        auto& c = engine.Constraints.Add(std::make_unique<tSysConstraint>());
        c.constid = Int(row, "constid");
        c.id = Int(row, "id");
        c.colid = Int(row, "colid");
        c.status = Int(row, "status");
    });
    LoadComments(engine);
    LoadSecurity(engine);
}

void MssqlCatalogReader::LoadTables(TRevBdeMSSQL& engine) {
    const bool is65 = ServerVersion == kVersion65;
    const bool withOwnerId = !(is65 && kind_ == ReaderKind::Native);
    const bool withParent = !is65 || kind_ == ReaderKind::Ado;
    const CatalogQuery query = is65 && kind_ != ReaderKind::Ado ? CatalogQuery::Tables65 : CatalogQuery::Tables;
    ForEachRow(QueryText(kind_, query), [&](const MssqlStatement& row) {
        if ((Int(row, "category") & kSystemObject) != 0) {
            return;
        }
        auto& t = engine.Tables.Add(std::make_unique<tSpTable>());
        t.id = Int(row, "id");
        t.uid = withOwnerId ? Int(row, "uid") : 0;
        t.table_qualifier = Text(row, "table_qualifier");
        t.table_owner = Text(row, "table_owner");
        t.table_name = Text(row, "table_name");
        t.parent_obj = withParent ? Int(row, "parent_obj") : 0;
        t.type = TrimRight(Text(row, "type"));
        if (kind_ == ReaderKind::Ado) {
            t.table_qualifier = TrimBlanks(t.table_qualifier);
            t.table_owner = TrimBlanks(t.table_owner);
            t.table_name = TrimBlanks(t.table_name);
        }
    });
}

void MssqlCatalogReader::LoadColumns(TRevBdeMSSQL& engine) {
    const bool is65 = ServerVersion == kVersion65;
    const bool renamed = kind_ == ReaderKind::Native || (kind_ == ReaderKind::Ado && is65);
    const bool bound = !(is65 && kind_ == ReaderKind::Native);
    ForEachRow(QueryText(kind_, is65 ? CatalogQuery::Columns65 : CatalogQuery::Columns),
               [&](const MssqlStatement& row) {
                   auto& c = engine.Columns.Add(std::make_unique<tSpColumn>());
                   c.name = Text(row, renamed ? "name2" : "name");
                   c.id = Int(row, "id");
                   c.colid = Int(row, "colid");
                   if (is65) {
                       c.type = Int(row, "type");
                       c.usertype = Int(row, "usertype");
                   } else {
                       c.xtype = Int(row, "xtype");
                       c.xusertype = Int(row, "xusertype");
                   }
                   c.status = Int(row, "status");
                   c.length = Int(row, "length");
                   c.prec = Int(row, "prec");
                   c.scale = Int(row, renamed ? "scale2" : "scale");
                   if (bound) {
                       c.cdefault = Int(row, "cdefault");
                       c.domain = Int(row, "domain");
                   }
               });
}

void MssqlCatalogReader::LoadTypes(TRevBdeMSSQL& engine) {
    const bool is65 = ServerVersion == kVersion65;
    ForEachRow(QueryText(kind_, CatalogQuery::Types), [&](const MssqlStatement& row) {
        auto& t = engine.Types.Add(std::make_unique<tSysType>());
        t.usertype = Int(row, "usertype");
        t.type = Int(row, "type");
        t.length = Int(row, "length");
        t.name = Text(row, kind_ == ReaderKind::Odbc ? "name" : "name2");
        t.allownulls = row.GetInteger("allownulls") != 0;
        t.type_owner = Text(row, "type_owner");
        if (!is65) {
            t.xtype = Int(row, "xtype");
            t.xusertype = Int(row, "xusertype");
            t.prec = Int(row, "prec");
            t.scale = Int(row, "scale");
            t.tdefault = Int(row, "tdefault");
            t.domain = Int(row, "domain");
        }
    });
}

void MssqlCatalogReader::LoadIndexes(TRevBdeMSSQL& engine) {
    const bool renamed = kind_ != ReaderKind::Odbc;
    ForEachRow(QueryText(kind_, CatalogQuery::Indexes), [&](const MssqlStatement& row) {
        auto& i = engine.Indexes.Add(std::make_unique<tSysIndex>());
        i.id = Int(row, "id");
        i.name = Text(row, renamed ? "name2" : "name");
        i.indid = Int(row, "indid");
        i.status = Int(row, renamed ? "status2" : "status");
    });
}

void MssqlCatalogReader::LoadComments(TRevBdeMSSQL& engine) {
    const bool pieces = kind_ == ReaderKind::Native && ServerVersion != kVersion65;
    const CatalogQuery query =
        kind_ == ReaderKind::Native && ServerVersion == kVersion65 ? CatalogQuery::Comments65 : CatalogQuery::Comments;
    ForEachRow(QueryText(kind_, query), [&](const MssqlStatement& row) {
        auto& c = engine.Comments.Add(std::make_unique<tSysComment>());
        c.id = Int(row, "id");
        c.number = Int(row, "number");
        c.colid = Int(row, "colid");
        c.texttype = Int(row, "texttype");
        // Source texts keep their blanks: a piece may end in the middle of the text.
        if (pieces) {
            for (int k = 1; k <= kCommentPieces; ++k) {
                c.text += row.GetText("t" + std::to_string(k));
            }
        } else {
            c.text = row.GetText("text");
        }
    });
}

void MssqlCatalogReader::LoadSecurity(TRevBdeMSSQL& engine) {
    if (ServerVersion == kVersion65) {
        return;
    }
    const bool users2000 = ServerVersion == kVersion2000 && kind_ != ReaderKind::Native;
    ForEachRow(QueryText(kind_, users2000 ? CatalogQuery::Users2000 : CatalogQuery::Users),
               [&](const MssqlStatement& row) {
                   auto& u = engine.Users.Add(std::make_unique<tSysUser>());
                   u.uid = Int(row, "uid");
                   u.name = Text(row, "name");
                   if (kind_ == ReaderKind::Native) {
                       u.altuid = Int(row, "altuid");
                   }
                   u.issqluser = Int(row, "issqluser");
                   u.issqlrole = Int(row, "issqlrole");
               });
    ForEachRow(QueryText(kind_, CatalogQuery::Members), [&](const MssqlStatement& row) {
        auto& m = engine.Members.Add(std::make_unique<tSysMember>());
        m.membername = Text(row, "membername");
        m.groupname = Text(row, "groupname");
    });
    ForEachRow(QueryText(kind_, CatalogQuery::Protects), [&](const MssqlStatement& row) {
        auto& p = engine.Protects.Add(std::make_unique<tSysProtect>());
        p.objectname = Text(row, "objectname");
        p.username = Text(row, "username");
        p.action = Int(row, "action");
        p.protecttype = Int(row, "protecttype");
    });
    if (ServerVersion != kVersion2000 || kind_ == ReaderKind::Native) {
        return;
    }
    ForEachRow(QueryText(kind_, CatalogQuery::Properties), [&](const MssqlStatement& row) {
        auto& p = engine.Properties.Add(std::make_unique<TSysProperty>());
        p.id = Int(row, "id");
        p.smallid = Int(row, "smallid");
        p.type = Int(row, "type");
        p.name = Text(row, "name");
        p.value = row.GetText("value");
    });
}

void MssqlCatalogReader::LoadPrimaryKeys(TRVList& list, const tSpTable& table) {
    ForEachRow({PrimaryKeysCall(table.table_name, table.table_owner, table.table_qualifier)},
               [&](const MssqlStatement& row) {
                   auto& k = list.Add(std::make_unique<tSpPKey>());
                   k.Table_name = Text(row, "Table_name");
                   k.Table_Owner = Text(row, "Table_Owner");
                   k.Table_Qualifier = Text(row, "Table_Qualifier");
                   k.Column_Name = Text(row, "Column_Name");
                   k.Key_Seq = Int(row, "Key_Seq");
                   k.Pk_Name = Text(row, "Pk_Name");
               });
}

void MssqlCatalogReader::LoadIndexColumns(TRVList& list, const tSpTable& table, const std::string& indexName) {
    ReadStatistics(list, table, indexName, false);
}

void MssqlCatalogReader::LoadConstraintColumns(TRVList& list, const tSpTable& table, const tSpTable& constraint) {
    ReadStatistics(list, table, constraint.table_name, true);
}

void MssqlCatalogReader::ReadStatistics(TRVList& list, const tSpTable& table, const std::string& indexName,
                                        bool exactName) {
    ForEachRow({StatisticsCall(table.table_name, table.table_owner, table.table_qualifier, indexName)},
               [&](const MssqlStatement& row) {
                   const std::string name = Text(row, "Index_Name");
                   if (exactName && name != indexName) {
                       return;
                   }
                   auto& s = list.Add(std::make_unique<tSpStatistic>());
                   s.Table_Qualifier = Text(row, "Table_Qualifier");
                   s.Table_Owner = Text(row, "Table_Owner");
                   s.Table_Name = Text(row, "Table_Name");
                   s.Non_Unique = Int(row, "Non_Unique");
                   s.Index_Qualifier = Text(row, "Index_Qualifier");
                   s.Index_Name = name;
                   s.Type = Int(row, "Type");
                   s.Seq_In_Index = Int(row, "Seq_In_Index");
                   s.Column_Name = Text(row, "Column_Name");
                   s.Collation = Text(row, "Collation");
                   s.Cardinality = Int(row, "Cardinality");
               });
}

void MssqlCatalogReader::LoadForeignKeys(TRVList& list, const tSpTable& table) {
    ForEachRow({ForeignKeysCall(table.table_name, table.table_owner, table.table_qualifier)},
               [&](const MssqlStatement& row) {
                   auto& f = list.Add(std::make_unique<tSpFKey>());
                   f.PkTable_Qualifier = Text(row, "PkTable_Qualifier");
                   f.PkTable_Owner = Text(row, "PkTable_Owner");
                   f.PkTable_Name = Text(row, "PkTable_Name");
                   f.PkColumn_Name = Text(row, "PkColumn_Name");
                   f.FkTable_Qualifier = Text(row, "fkTable_Qualifier");
                   f.FkTable_Owner = Text(row, "FkTable_Owner");
                   f.FkTable_Name = Text(row, "FkTable_Name");
                   f.FkColumn_Name = Text(row, "FkColumn_Name");
                   f.Key_Seq = Int(row, "Key_Seq");
                   f.Update_Rule = Int(row, "Update_Rule");
                   f.Delete_Rule = Int(row, "Delete_Rule");
                   f.Fk_Name = Text(row, "Fk_Name");
                   f.Pk_Name = Text(row, "Pk_Name");
               });
}

}  // namespace zentaro::mssql
