/*
 * Times the conversion of a schema recorded in memory into a project model, with no server or
 * script involved. FillSchema writes the records through Add and its own foreign-key helper, and
 * ConvertToModel then reads them into the model held by the same Run. Each iteration gets a fresh
 * Run, so the conversion starts from a new model and not from one already filled.
 */
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "reveng/schema/ConvertToModel.h"
#include "reveng/schema/TSchema.h"
#include "support/project/ModelBuilder.h"

// Converting a recorded schema into a model: 1,000 tables of 12 columns, a primary key each, 1,500
// foreign-key items (every table but the first refers to an earlier one, every second also to
// another one), 1,000 indexes and 500 table checks.
namespace {

using namespace zentaro;

constexpr int kTables = 1000;
constexpr int kColumns = 12;

// The list and R must name the same record kind: the cast is to a reference, so a mismatch throws
// std::bad_cast.
template <class R>
R& Add(TSchema& schema, SchemaList list, const std::string& table) {
    R& record = dynamic_cast<R&>(schema.AddRecord(list));
    record.TableName = table;
    return record;
}

void FillSchema(TSchema& schema) {
    schema.DatabaseId = testing::kTestDatabaseId;
    const auto name = [](int t) { return "TABLE_" + std::to_string(t); };
    for (int t = 0; t < kTables; ++t) {
        Add<TSchemaTables>(schema, SchemaList::Tables, name(t)).Selected = true;
        for (int c = 0; c < kColumns; ++c) {
            auto& column = Add<TSchemaColumns>(schema, SchemaList::Columns, name(t));
            column.ColumnName = c == 0 ? "ID" : "COL_" + std::to_string(c);
            column.DataType = testing::kIntegerType;
            // Ordinals count from 1, so ID gets 1 and COL_11 gets 12.
            column.Ordinal = c + 1;
        }
        auto& key = Add<TSchemaPrimaryKeys>(schema, SchemaList::PrimaryKeys, name(t));
        key.ColumnName = "ID";
        key.Ordinal = 1;
        auto& index = Add<TSchemaIndex>(schema, SchemaList::Indexes, name(t));
        index.IndexName = "IX_" + std::to_string(t);
        index.ColumnName = "COL_1";
        if (t % 2 == 0) {
            auto& check = Add<TSchemaCheckConstraints>(schema, SchemaList::CheckConstraints, name(t));
            check.ConstraintName = "CK_" + std::to_string(t);
            check.Text = "COL_2 > 0";
        }
    }
    // Add is not used here because a foreign-key record names two tables, child and parent, in
    // fields of its own.
    const auto foreignKey = [&](int child, int parent, int column) {
        auto& fk = dynamic_cast<TSchemaForeignKeys&>(schema.AddRecord(SchemaList::ForeignKeys));
        fk.FkName = "FK_" + std::to_string(child) + "_" + std::to_string(column);
        fk.PkTableName = name(parent);
        fk.PkColumnName = "ID";
        fk.FkTableName = name(child);
        fk.FkColumnName = "COL_" + std::to_string(column);
    };
    for (int t = 1; t < kTables; ++t) {
        foreignKey(t, t / 2, 3);
        // Table 2 is left out because t / 2 and t - 1 are both 1 there; table 4 refers to tables 2
        // and 3.
        if (t % 2 == 0 && t > 2) {
            foreignKey(t, t - 1, 4);
        }
    }
}

// The schema is built from p.global, so p must stay declared first.
struct Run {
    testing::TestProject p;
    TSchema schema{p.global};
};

void BM_ConvertSchema1000Tables(benchmark::State& state) {
    std::unique_ptr<Run> run;
    for (auto _ : state) {
        // Building the records and freeing the last model are not timed.
        state.PauseTiming();
        // Frees the old model before the next is built, so that two never exist at once.
        run.reset();
        run = std::make_unique<Run>();
        FillSchema(run->schema);
        run->p.model.SetDatabase(testing::kTestDatabaseId);
        state.ResumeTiming();
        ConvertToModel(run->schema, run->p.model);
        benchmark::DoNotOptimize(run->p.model.Relations.Count());
    }
}
BENCHMARK(BM_ConvertSchema1000Tables)->Unit(benchmark::kMillisecond);

}  // namespace
