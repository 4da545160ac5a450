#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

#include "BenchClock.h"
#include "GeneratedModel.h"
#include "generator/engine/Tgenerator.h"
#include "generator/job/GenerationChoices.h"
#include "support/generator/EveryChoice.h"
#include "support/generator/FakeGeneratorHost.h"
#include "support/project/ModelBuilder.h"
#include "support/project/OrderModel.h"

// Script generation over a model of 10,000 tables in a chain: each has a key, a foreign key to the
// one before (non-identifying), two plain columns and an index. The template walks every table's
// columns, indexes and index columns, and its relationships to parents with their key pairs, as a
// database definition's create script does.
namespace {

using zentaro::TEntita;
using zentaro::Tgenerator;
using zentaro::TRelace;
using zentaro::testing::FakeGeneratorHost;
using zentaro::testing::kIntegerType;
using zentaro::testing::kStringType;
using zentaro::testing::TestProject;

constexpr int kTables = 10000;

struct BenchModel {
    BenchModel() {
        TEntita* previous = nullptr;
        const zentaro::TAtribut* previousKey = nullptr;
        for (int i = 0; i < kTables; ++i) {
            const std::string name = "T" + std::to_string(i);
            TEntita& entity = p.build.Entity(name);
            const zentaro::TAtribut& key = p.build.Key(entity, name + "_id", kIntegerType);
            const zentaro::TAtribut& label = p.build.Attribute(entity, name + "_name", kStringType);
            p.build.Attribute(entity, name + "_note", kStringType);
            p.build.Index(entity, "ix_" + name, {&label});
            if (previous != nullptr) {
                TRelace& relation = p.build.Relation(*previous, entity, TRelace::kNonIdentifying);
                p.build.ForeignKey(entity, *previousKey, relation).COLNAME = name + "_parent";
            }
            previous = &entity;
            previousKey = &key;
        }
        p.build.Template("createdatabase", "@FORTABLE('', '', TEMPLATE(table), '', '')");
        p.build.Template("table",
                         "create table %TABLENAME% (\n"
                         "@FORCOL('', '', '  %COLNAME% %TYPSQL%', ',', '')\n"
                         ");\n"
                         "@FORINDEX('', '', 'create index %INDEXNAME% on %TABLENAME% (' + "
                         "FORINDEXCOL('', '', COLNAME, ', ', '') + ');', '', '')\n"
                         "@FORPARENT('', '', 'alter table %TABLENAME% add foreign key (' + "
                         "FORRELPK('', '', PKCHILDNAME, ', ', '') + ') references %PARENTTABLENAME%;', '', '')");
        for (TEntita* entity : p.model.Entities.Items()) {
            generator.Container().Add(*entity);
        }
    }

    TestProject p;
    FakeGeneratorHost host;
    Tgenerator generator{p.model, host};
};

void BM_GenerateCreateScript(benchmark::State& state) {
    BenchModel model;
    size_t length = 0;
    for (auto _ : state) {
        length = model.generator.EvaluateToText("template(createdatabase)").size();
        benchmark::DoNotOptimize(length);
    }
    state.counters["bytes"] = static_cast<double>(length);
}
BENCHMARK(BM_GenerateCreateScript)->Unit(benchmark::kMillisecond);

// The shipped PostgreSQL definition's create script, every option on, for 10,000 tables of 25
// columns: a key, 20 plain columns of which every fifth has a dictionary type, an index, and a
// relationship to the table before (every second one identifying) with its foreign-key columns.
struct PostgresModel {
    explicit PostgresModel(int tables) {
        using zentaro::testing::TypeByPhysicalName;
        const int32_t integer = TypeByPhysicalName(p.model, "integer");
        const int32_t varchar = TypeByPhysicalName(p.model, "varchar");
        zentaro::TDict_item& amount = p.build.DictType("amount", TypeByPhysicalName(p.model, "numeric"), 12, 2);
        amount.DEFAULT = "0";
        amount.CHECK = "%value% >= 0";
        TEntita* previous = nullptr;
        std::vector<const zentaro::TAtribut*> previousKeys;
        for (int i = 0; i < tables; ++i) {
            const std::string name = "t" + std::to_string(i);
            TEntita& entity = p.build.Entity(name);
            entity.PKCONSTRAINT = "pk_%tablename%";
            zentaro::TAtribut& key = p.build.Key(entity, name + "_id", integer);
            key.NOTNULL = true;
            std::vector<const zentaro::TAtribut*> keys{&key};
            const zentaro::TAtribut* first = nullptr;
            for (int c = 0; c < 22; ++c) {
                zentaro::TAtribut& column = p.build.Attribute(entity, "c" + std::to_string(c), varchar);
                column.LENGTH = 40;
                column.NOTNULL = c % 3 == 0;
                if (c % 5 == 4) {
                    column.DICTTYPEID = amount.ID;
                }
                first = first != nullptr ? first : &column;
            }
            p.build.Index(entity, "ix_" + name, {first});
            if (previous != nullptr) {
                const bool identifying = i % 2 == 0;
                TRelace& relation =
                    p.build.Relation(*previous, entity, identifying ? TRelace::kIdentifying : TRelace::kNonIdentifying);
                for (const zentaro::TAtribut* parentKey : previousKeys) {
                    zentaro::TAtribut& foreignKey = p.build.ForeignKey(entity, *parentKey, relation);
                    foreignKey.COLNAME = "p_" + parentKey->COLNAME;
                    foreignKey.NOTNULL = true;
                    foreignKey.PK = identifying;
                    if (identifying) {
                        keys.push_back(&foreignKey);
                    }
                }
            }
            previous = &entity;
            previousKeys = keys;
        }
        zentaro::GenerationChoices choices(p.model);
        zentaro::testing::ChooseEverything(choices);
        generator.Variables().options = choices.Options();
        choices.FillContainer(generator.Container());
    }

    zentaro::testing::ShippedProject p{500};
    FakeGeneratorHost host;
    Tgenerator generator{p.model, host};
};

// The create script generated again each iteration; its length in "bytes".
void GenerateCreateDatabase(benchmark::State& state, Tgenerator& generator) {
    size_t length = 0;
    for (auto _ : state) {
        length = generator.EvaluateToText("template(createdatabase)").size();
        benchmark::DoNotOptimize(length);
    }
    state.counters["bytes"] = static_cast<double>(length);
}

void BM_PostgresCreateDatabase(benchmark::State& state) {
    PostgresModel model(static_cast<int>(state.range(0)));
    GenerateCreateDatabase(state, model.generator);
}
// 1,000 tables show how the time grows with the model, 100,000 whether it stays linear.
BENCHMARK(BM_PostgresCreateDatabase)->Arg(1000)->Arg(kTables)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PostgresCreateDatabase)->Arg(10 * kTables)->Unit(benchmark::kMillisecond)->Iterations(1);

// The same script for a model built as a user builds it (bench::BuildUserShapedModel: random
// earlier parents, about two relationships per table, every fourth identifying, the keys migrated
// by the model's own editing). "build_s" is the building of the model, its migrations included.
struct UserShapedModel {
    explicit UserShapedModel(int tables) {
        const auto start = std::chrono::steady_clock::now();
        zentaro::bench::BuildUserShapedModel(p.model, tables, zentaro::bench::PostgresTypes(p.model));
        buildSeconds = zentaro::bench::SecondsSince(start);
        zentaro::GenerationChoices choices(p.model);
        zentaro::testing::ChooseEverything(choices);
        generator.Variables().options = choices.Options();
        choices.FillContainer(generator.Container());
    }

    zentaro::testing::ShippedProject p{zentaro::bench::kPostgresId};
    FakeGeneratorHost host;
    Tgenerator generator{p.model, host};
    double buildSeconds = 0;
};

void BM_PostgresCreateDatabaseUserShaped(benchmark::State& state) {
    UserShapedModel model(static_cast<int>(state.range(0)));
    GenerateCreateDatabase(state, model.generator);
    state.counters["build_s"] = model.buildSeconds;
    state.counters["columns"] = model.p.model.Attributes.Count();
}
BENCHMARK(BM_PostgresCreateDatabaseUserShaped)->Arg(1000)->Arg(kTables)->Unit(benchmark::kMillisecond);
// 100,000 tables show whether building and generating stay linear.
BENCHMARK(BM_PostgresCreateDatabaseUserShaped)->Arg(10 * kTables)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
