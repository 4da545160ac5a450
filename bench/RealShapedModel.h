#pragma once

#include <initializer_list>
#include <stdexcept>
#include <string>

#include "GeneratedModel.h"
#include "project/projekt/TProjekt.h"
#include "reveng/schema/ConvertToModel.h"
#include "reveng/schema/SchemaTableRecords.h"
#include "reveng/schema/TSchema.h"
#include "support/project/OrderModel.h"

namespace zentaro::bench {

// A model as reverse engineering makes it from a PostgreSQL schema of N tables t0 … tN-1: the
// records a catalogue read gives go through the same conversion. Each table has 25 columns of
// mixed types (a key "id", defaults, a column check "qty >= 0", NOT NULL columns), an index on
// "code", a foreign key "parent_id" to t(i/2) with ON DELETE CASCADE and on every second table a
// second one "other_id" to t(i-1) (1.5 foreign keys a table); every second table and its column
// "code" carry a comment. The schema is ReverseEngineeringBench's, and the model's create script
// runs on PostgreSQL as it stands. Entities are on a grid of 50 a row.
class RealShapedSchema {
public:
    RealShapedSchema(TProjekt& model, TSchema& schema) : model_(model), schema_(schema) {}

    void Fill(int tables) {
        schema_.DatabaseId = kPostgresId;
        for (int t = 0; t < tables; ++t) {
            Table(t);
        }
    }

private:
    struct Column {
        const char* name;
        const char* type;
        int length;
        int decimal;
        bool notNull;
        const char* defaultValue;
    };

    template <class R>
    R& Add(SchemaList list, const std::string& table) {
        R& record = dynamic_cast<R&>(schema_.AddRecord(list));
        record.TableName = table;
        return record;
    }

    int32_t Type(std::initializer_list<const char*> names) const {
        for (const char* name : names) {
            try {
                return testing::TypeByPhysicalName(model_, name);
            } catch (const std::exception&) {
            }
        }
        throw std::runtime_error(std::string("the definition has no type ") + *names.begin());
    }

    void Table(int t) {
        static constexpr Column kColumns[] = {
            {"id", "integer", 0, 0, true, ""},
            {"parent_id", "integer", 0, 0, false, ""},
            {"other_id", "integer", 0, 0, false, ""},
            {"code", "varchar", 20, 0, true, ""},
            {"title", "text", 0, 0, false, ""},
            {"amount", "numeric", 12, 2, false, "0"},
            {"qty", "smallint", 0, 0, false, ""},
            {"big", "bigint", 0, 0, false, ""},
            {"flag", "boolean", 0, 0, false, "false"},
            {"day", "date", 0, 0, false, ""},
            {"stamp", "timestamp", 3, 0, false, "now()"},
            {"ratio", "double precision", 0, 0, false, ""},
            {"note", "varchar", 200, 0, false, ""},
            {"price", "numeric", 10, 4, false, ""},
            {"label", "char", 8, 0, false, ""},
            {"created", "timestamptz", 0, 0, false, ""},
            {"Mixed", "integer", 0, 0, false, ""},
            {"tiny", "smallint", 0, 0, false, "1"},
            {"score", "real", 0, 0, false, ""},
            {"remark", "varchar", 500, 0, false, ""},
            {"moment", "time", 0, 0, false, ""},
            {"valid", "boolean", 0, 0, true, "true"},
            {"serial_no", "bigint", 0, 0, false, ""},
            {"city", "varchar", 60, 0, false, ""},
            {"zip", "char", 5, 0, false, ""},
        };
        const std::string name = "t" + std::to_string(t);
        auto& table = Add<TSchemaTables>(SchemaList::Tables, name);
        table.Selected = true;
        table.X = (t % 50) * 220 + 20;
        table.Y = (t / 50) * 320 + 20;
        if (t % 2 == 0) {
            table.Description = "Table number " + std::to_string(t);
        }
        int ordinal = 0;
        for (const Column& c : kColumns) {
            auto& column = Add<TSchemaColumns>(SchemaList::Columns, name);
            column.ColumnName = c.name;
            column.DataType = TypeOf(c.type);
            column.Length = c.length;
            column.Decimal = c.decimal;
            column.Nullable = !c.notNull;
            column.Default = c.defaultValue;
            column.Ordinal = ++ordinal;
            if (t % 2 == 0 && column.ColumnName == "code") {
                column.Description = "The code";
            }
        }
        auto& key = Add<TSchemaPrimaryKeys>(SchemaList::PrimaryKeys, name);
        key.ColumnName = "id";
        key.PkName = name + "_pkey";
        key.Ordinal = 1;
        auto& check = Add<TSchemaCheckColumnConstraints>(SchemaList::ColumnCheckConstraints, name);
        check.ConstraintName = name + "_qty_check";
        check.ColumnName = "qty";
        check.Text = "qty >= 0";
        auto& index = Add<TSchemaIndex>(SchemaList::Indexes, name);
        index.IndexName = name + "_code_ix";
        index.ColumnName = "code";
        index.Ordinal = 1;
        if (t > 0) {
            ForeignKey(name + "_fk", t, t / 2, "parent_id", "CASCADE");
        }
        if (t > 0 && t % 2 == 0) {
            ForeignKey(name + "_other_fk", t, t - 1, "other_id", "NO ACTION");
        }
    }

    void ForeignKey(const std::string& constraint, int child, int parent, const char* column, const char* onDelete) {
        auto& fk = dynamic_cast<TSchemaForeignKeys&>(schema_.AddRecord(SchemaList::ForeignKeys));
        fk.FkName = constraint;
        fk.PkTableName = "t" + std::to_string(parent);
        fk.PkColumnName = "id";
        fk.PkName = fk.PkTableName + "_pkey";
        fk.FkTableName = "t" + std::to_string(child);
        fk.FkColumnName = column;
        fk.UpdateRule = "NO ACTION";
        fk.DeleteRule = onDelete;
    }

    int32_t TypeOf(const std::string& type) {
        if (type == "boolean") {
            return Type({"boolean", "bool"});
        }
        if (type == "double precision") {
            return Type({"double precision", "float8"});
        }
        if (type == "timestamptz") {
            return Type({"timestamptz", "timestamp with time zone"});
        }
        if (type == "char") {
            return Type({"char", "character"});
        }
        return Type({type.c_str()});
    }

    TProjekt& model_;
    TSchema& schema_;
};

// The model of N tables in a model on the shipped definitions (its program object must hold them).
inline void BuildRealShapedModel(TProjekt& model, int tables) {
    model.SetDatabase(kPostgresId);
    TSchema schema(model.Global());
    RealShapedSchema(model, schema).Fill(tables);
    ConvertToModel(schema, model);
}

}  // namespace zentaro::bench
