/*
 * Builds a schema by hand and converts it into a model, so that a test needs no live database. The
 * helpers append one record each to a list of the schema and return it, so a test can set further
 * fields on it; Convert then fills the model, and Entity, Attribute and Names read it back.
 * Records of one constraint that spans several columns are added one by one under the same name.
 */
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

#include "reveng/schema/ConvertToModel.h"
#include "reveng/schema/TSchema.h"
#include "support/project/ModelBuilder.h"

namespace zentaro::testing {

// A schema on the test database and the new model it converts into.
struct ConvertFixture {
    TestProject p;
    TSchema schema{p.global};
    std::vector<std::string> log;

    ConvertFixture() {
        schema.DatabaseId = kTestDatabaseId;
        // The handler writes to the log through this, so the fixture must stay where it was built.
        schema.OnLog = [this](TSchema&, const std::string& text) { log.push_back(text); };
    }
    template <class R>
    R& Add(SchemaList list) {
        // Throws std::bad_cast when the list makes records of another type than R.
        return dynamic_cast<R&>(schema.AddRecord(list));
    }
    template <class R>
    R& AddOf(SchemaList list, const std::string& table) {
        R& record = Add<R>(list);
        record.TableName = table;
        return record;
    }
    TSchemaTables& Table(const std::string& name, bool selected = true) {
        auto& t = AddOf<TSchemaTables>(SchemaList::Tables, name);
        t.Selected = selected;
        return t;
    }
    TSchemaColumns& Column(const std::string& table, const std::string& name, int32_t ordinal = 0,
                           int32_t dataType = kIntegerType) {
        auto& c = AddOf<TSchemaColumns>(SchemaList::Columns, table);
        c.ColumnName = name;
        c.Ordinal = ordinal;
        c.DataType = dataType;
        return c;
    }
    TSchemaPrimaryKeys& Pk(const std::string& table, const std::string& column, int32_t ordinal,
                           const std::string& name = "") {
        auto& k = AddOf<TSchemaPrimaryKeys>(SchemaList::PrimaryKeys, table);
        k.ColumnName = column;
        k.Ordinal = ordinal;
        k.PkName = name;
        return k;
    }
    TSchemaUniqueConstraints& Unique(const std::string& table, const std::string& name, const std::string& column) {
        auto& u = AddOf<TSchemaUniqueConstraints>(SchemaList::UniqueConstraints, table);
        u.ConstraintName = name;
        u.ColumnName = column;
        return u;
    }
    // Parent comes before child in the arguments. A record names two tables, so it goes through
    // Add instead of AddOf, and its columns pair up as parentColumn and childColumn.
    TSchemaForeignKeys& Fk(const std::string& name, const std::string& parent, const std::string& parentColumn,
                           const std::string& child, const std::string& childColumn, const std::string& pkName = "") {
        auto& f = Add<TSchemaForeignKeys>(SchemaList::ForeignKeys);
        f.FkName = name;
        f.PkTableName = parent;
        f.PkColumnName = parentColumn;
        f.FkTableName = child;
        f.FkColumnName = childColumn;
        f.PkName = pkName;
        return f;
    }
    void Convert() {
        p.model.SetDatabase(kTestDatabaseId);
        ConvertToModel(schema, p.model);
    }
    // Goes by TABLENAME, the name as the database has it, so a quoted table is looked up with its
    // quotes. Throws when there is none, which ends the test instead of giving a null.
    TEntita& Entity(const std::string& name) const {
        for (TEntita* e : p.model.Entities.Items()) {
            if (e->TABLENAME == name) {
                return *e;
            }
        }
        throw std::logic_error("no entity " + name);
    }
    // A column name can occur in several tables, so the table's entity is found first.
    TAtribut& Attribute(const std::string& table, const std::string& column) const {
        const int32_t entityId = Entity(table).ID;
        for (TAtribut* a : p.model.Attributes.Items()) {
            if (a->ENTITYID == entityId && a->COLNAME == column) {
                return *a;
            }
        }
        throw std::logic_error("no attribute " + column);
    }
    std::vector<std::string> Names(const TListCleared& list) const {
        std::vector<std::string> names;
        for (const TBase* item : list) {
            names.push_back(item->NAME);
        }
        return names;
    }
};

}  // namespace zentaro::testing
