#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "model/objects/TAtribut.h"
#include "model/objects/TEntita.h"
#include "model/objects/TTrigger.h"
#include "project/projekt/TProjekt.h"
#include "reveng/engines/mssql/TRevBdeMSSQL.h"
#include "reveng/engines/mssql/Tdma.h"
#include "support/project/OrderModel.h"

namespace zentaro::testing {

// A reader that answers the per-table calls from recorded catalogue procedure rows, and fills the
// catalogue through `catalog` when one is set. A call named in failOn raises once reached.
class RecordedCatalog : public mssql::Tdma {
public:
    std::vector<mssql::tSpPKey> pkeys;
    std::vector<mssql::tSpStatistic> statistics;
    std::vector<mssql::tSpFKey> fkeys;
    std::function<void(mssql::TRevBdeMSSQL&)> catalog;
    std::string failOn;
    std::vector<std::string> calls;

    void LoadCatalog(mssql::TRevBdeMSSQL& engine) override {
        Called("LoadCatalog");
        if (catalog) {
            catalog(engine);
        }
    }
    void LoadPrimaryKeys(TRVList& list, const mssql::tSpTable& table) override {
        Called("LoadPrimaryKeys");
        for (const mssql::tSpPKey& row : pkeys) {
            if (row.Table_name == table.table_name && row.Table_Owner == table.table_owner) {
                list.Add(std::make_unique<mssql::tSpPKey>(row));
            }
        }
    }
    void LoadIndexColumns(TRVList& list, const mssql::tSpTable& table, const std::string& indexName) override {
        Called("LoadIndexColumns");
        Statistics(list, table, indexName);
    }
    void LoadConstraintColumns(TRVList& list, const mssql::tSpTable& table,
                               const mssql::tSpTable& constraint) override {
        Called("LoadConstraintColumns");
        Statistics(list, table, constraint.table_name);
    }
    void LoadForeignKeys(TRVList& list, const mssql::tSpTable& table) override {
        Called("LoadForeignKeys");
        for (const mssql::tSpFKey& row : fkeys) {
            if (row.PkTable_Name == table.table_name && row.PkTable_Owner == table.table_owner) {
                list.Add(std::make_unique<mssql::tSpFKey>(row));
            }
        }
    }

private:
    void Called(const std::string& name) {
        calls.push_back(name);
        if (name == failOn) {
            throw std::runtime_error("[FreeTDS][SQL Server]Connection lost during " + name);
        }
    }
    void Statistics(TRVList& list, const mssql::tSpTable& table, const std::string& indexName) const {
        for (const mssql::tSpStatistic& row : statistics) {
            if (row.Table_Name == table.table_name && row.Index_Name == indexName) {
                list.Add(std::make_unique<mssql::tSpStatistic>(row));
            }
        }
    }
};

// Catalogue rows as a reader records them, for one server version, in the engine and the
// recorded reader; the builders name their tables and columns as the server would.
struct MssqlCatalogRows {
    static constexpr int32_t kVarchar = 167;
    static constexpr int32_t kInt = 56;
    static constexpr int32_t kNullable = 0x08;

    explicit MssqlCatalogRows(mssql::TRevBdeMSSQL& engine, RecordedCatalog& reader) : e(engine), r(reader) {}

    template <class R>
    R& Add(TRVList& list) {
        return list.Add(std::make_unique<R>());
    }
    mssql::tSpTable& Object(int32_t id, const std::string& name, const std::string& type, int32_t parent = 0,
                            const std::string& owner = "dbo") {
        auto& t = Add<mssql::tSpTable>(e.Tables);
        t.id = id;
        t.uid = owner == "dbo" ? 1 : 5;
        t.table_qualifier = "shop";
        t.table_owner = owner;
        t.table_name = name;
        t.parent_obj = parent;
        t.type = type;
        return t;
    }
    mssql::tSpTable& Table(int32_t id, const std::string& name, bool selected = true,
                           const std::string& owner = "dbo") {
        auto& t = Object(id, name, "U ", 0, owner);
        t.selected = selected;
        return t;
    }
    // A 7/2000 column of a built-in type (xusertype = xtype).
    mssql::tSpColumn& Column(int32_t table, int32_t colid, const std::string& name, int32_t xtype = kInt,
                             int32_t prec = 10, int32_t scale = 0, int32_t status = 0) {
        auto& c = Add<mssql::tSpColumn>(e.Columns);
        c.id = table;
        c.colid = colid;
        c.name = name;
        c.xtype = xtype;
        c.xusertype = xtype;
        c.prec = prec;
        c.scale = scale;
        c.status = status;
        return c;
    }
    void PrimaryKey(const mssql::tSpTable& table, const std::vector<std::string>& columns, const std::string& name) {
        for (size_t k = 0; k < columns.size(); ++k) {
            mssql::tSpPKey key;
            key.Table_Qualifier = table.table_qualifier;
            key.Table_Owner = table.table_owner;
            key.Table_name = table.table_name;
            key.Column_Name = columns[k];
            key.Key_Seq = static_cast<int32_t>(k + 1);
            key.Pk_Name = name;
            r.pkeys.push_back(key);
        }
    }
    void IndexColumns(const mssql::tSpTable& table, const std::string& index, const std::vector<std::string>& columns) {
        for (size_t k = 0; k < columns.size(); ++k) {
            mssql::tSpStatistic s;
            s.Table_Qualifier = table.table_qualifier;
            s.Table_Owner = table.table_owner;
            s.Table_Name = table.table_name;
            s.Index_Name = index;
            s.Seq_In_Index = static_cast<int32_t>(k + 1);
            s.Column_Name = columns[k];
            r.statistics.push_back(s);
        }
    }
    // A UNIQUE constraint object with its sysconstraints row and its index columns.
    void Unique(int32_t id, const std::string& name, const mssql::tSpTable& table,
                const std::vector<std::string>& columns) {
        Object(id, name, "UQ", table.id);
        Constraint(id, table.id, 0, kUniqueStatus);
        IndexColumns(table, name, columns);
    }
    static constexpr int32_t kUniqueStatus = 0x20 | 2;
    mssql::tSysConstraint& Constraint(int32_t constid, int32_t table, int32_t colid, int32_t status) {
        auto& c = Add<mssql::tSysConstraint>(e.Constraints);
        c.constid = constid;
        c.id = table;
        c.colid = colid;
        c.status = status;
        return c;
    }
    void Text(int32_t id, const std::string& text) {
        auto& c = Add<mssql::tSysComment>(e.Comments);
        c.id = id;
        c.colid = 1;
        c.text = text;
    }
    // One foreign key; the column pairs in key order.
    void ForeignKey(const std::string& name, const mssql::tSpTable& parent, const mssql::tSpTable& child,
                    const std::vector<std::pair<std::string, std::string>>& pairs, const std::string& pkName,
                    int32_t updateRule = 1, int32_t deleteRule = 1) {
        for (size_t k = 0; k < pairs.size(); ++k) {
            mssql::tSpFKey f;
            f.PkTable_Qualifier = parent.table_qualifier;
            f.PkTable_Owner = parent.table_owner;
            f.PkTable_Name = parent.table_name;
            f.PkColumn_Name = pairs[k].first;
            f.FkTable_Qualifier = child.table_qualifier;
            f.FkTable_Owner = child.table_owner;
            f.FkTable_Name = child.table_name;
            f.FkColumn_Name = pairs[k].second;
            f.Key_Seq = static_cast<int32_t>(k + 1);
            f.Update_Rule = updateRule;
            f.Delete_Rule = deleteRule;
            f.Fk_Name = name;
            f.Pk_Name = pkName;
            r.fkeys.push_back(f);
        }
    }

    mssql::TRevBdeMSSQL& e;
    RecordedCatalog& r;
};

// The engine on a new model of the shipped definition of its version, with the recorded reader.
struct MssqlFixture {
    explicit MssqlFixture(uint8_t version = mssql::Tdma::kVersion2000)
        : p(version == mssql::Tdma::kVersion65  ? 170
            : version == mssql::Tdma::kVersion7 ? 60
                                                : 160),
          rows(engine, reader) {
        reader.ServerVersion = version;
        engine.Project = &p.model;
        engine.Catalog = &reader;
        engine.OnLog = [this](const std::string& line) { log.push_back(line); };
        engine.WithIndexes = engine.WithTriggers = engine.WithProcedures = engine.WithViews = true;
    }

    TEntita& Entity(const std::string& name) const {
        for (TEntita* entity : p.model.Entities.Items()) {
            if (entity->NAME == name) {
                return *entity;
            }
        }
        throw std::runtime_error("no entity " + name);
    }
    TAtribut& Attribute(const std::string& entity, const std::string& column) const {
        const int32_t id = Entity(entity).ID;
        for (TAtribut* attribute : p.model.Attributes.Items()) {
            if (attribute->ENTITYID == id && attribute->COLNAME == column) {
                return *attribute;
            }
        }
        throw std::runtime_error("no column " + column);
    }
    TTrigger* Code(const std::string& name) const {
        for (TTrigger* code : p.model.Triggers.Items()) {
            if (code->NAME == name) {
                return code;
            }
        }
        return nullptr;
    }
    bool Logged(const std::string& line) const { return std::find(log.begin(), log.end(), line) != log.end(); }

    ShippedProject p;
    mssql::TRevBdeMSSQL engine;
    RecordedCatalog reader;
    MssqlCatalogRows rows;
    std::vector<std::string> log;
};

}  // namespace zentaro::testing
