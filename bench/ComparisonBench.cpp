#include <benchmark/benchmark.h>

#include <malloc.h>

#include <fstream>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "BenchClock.h"
#include "model/lists/ListScan.h"
#include "model/objects/TTextObjectType.h"
#include "model/stream/ByteWriter.h"
#include "project/definitions/ttyp_sady.h"
#include "project/modelfile/ModelFile.h"
#include "support/project/ModelBuilder.h"
#include "versions/compare/TProjZmenaEntita.h"
#include "versions/compare/TProjZmeny.h"

// Comparing two generated models of 1,000 to 100,000 entities with 25 attributes each (a key,
// three dictionary-typed columns, an index over two columns and an alternate key per entity; 300
// triggers, 200 procedures, 200 views and 200 text objects): the second model is the first
// written and read back, with every hundredth entity changed (renamed, a column renamed, one
// retyped, one dropped, one added, its index dropped, its alternate key's column changed, its
// trigger edited). Each mode runs CompareProjects and then asks every pair and every part
// whether it changed, as the comparison dialog's tree does; each timed round first frees the
// previous round's result, as a new comparison does. The first comparison of a mode runs before
// the timed rounds: "first_s" is its processor time (the model objects' script handles are made
// then), "heap_mb" the heap its result holds. "items" counts the pairs made; "peak_rss_mb" is the
// process's peak so far (the two models included). One size: --benchmark_filter=entities:10000/
namespace {

using namespace zentaro;
using zentaro::testing::kIntegerType;
using zentaro::testing::kNumberType;
using zentaro::testing::kStringType;
using zentaro::testing::ModelBuilder;
using zentaro::testing::TestProject;

constexpr int kAttributesPerEntity = 25;
constexpr int kDictTypes = 40;

void AddCodeObjects(TProjekt& model, int count, uint8_t type, const std::string& prefix) {
    for (int i = 0; i < count; ++i) {
        TTrigger& object = *model.Triggers.AddNew();
        object.NAME = prefix + std::to_string(i);
        object.TYPE = type;
        object.ENTITYID = type == TTrigger::kTrigger ? i + 1 : 0;
        object.SOURCE = {"BEGIN", "  -- " + object.NAME, "END"};
    }
}

void Build(TestProject& p, int entities) {
    for (int number : {1, 2}) {
        TTextObjectType& kind = *p.definition.TextObjectTypes.AddNew();
        kind.TEXTOBJECTTYPE = number;
        kind.NAME = "Kind" + std::to_string(number);
    }
    std::vector<TDict_item*> dictTypes;
    for (int d = 0; d < kDictTypes; ++d) {
        TDict_item& dict = p.build.DictType("Domain" + std::to_string(d), d % 2 ? kStringType : kNumberType, 10);
        dict.CHECK = "VALUE IS NOT NULL";
        dictTypes.push_back(&dict);
    }
    for (int e = 0; e < entities; ++e) {
        const std::string name = "Entity" + std::to_string(e);
        TEntita& entity = p.build.Entity(name);
        entity.STORAGE = {"TABLESPACE data"};
        entity.PKCONSTRAINT = "pk_" + name;
        TAtribut& key = p.build.Key(entity, name + "_id", kIntegerType);
        std::vector<TAtribut*> columns{&key};
        for (int a = 1; a < kAttributesPerEntity; ++a) {
            TAtribut& attribute =
                p.build.Attribute(entity, name + "_col" + std::to_string(a), a % 3 == 0 ? kIntegerType : kStringType);
            if (a <= 3) {
                attribute.DICTTYPEID = dictTypes[(e + a) % kDictTypes]->ID;
            }
            attribute.NOTNULL = a % 2 == 0;
            attribute.CHECK = a % 5 == 0 ? "VALUE > 0" : "";
            columns.push_back(&attribute);
        }
        p.build.Index(entity, "ix_" + name, {columns[4], columns[5]});
        p.build.AlterKey(entity, "ak_" + name, {columns[6]});
    }
    AddCodeObjects(p.model, 300, TTrigger::kTrigger, "tr_");
    AddCodeObjects(p.model, 200, TTrigger::kProcedure, "proc_");
    AddCodeObjects(p.model, 200, TTrigger::kView, "view_");
    for (int t = 0; t < 200; ++t) {
        TTextObject& text = *p.model.TextObjects.AddNew();
        text.NAME = "text_" + std::to_string(t);
        text.TYPE = t % 2 + 1;
        text.SOURCE = {"CREATE SEQUENCE " + text.NAME};
    }
}

// Every hundredth entity, each list walked once.
void Change(TProjekt& m) {
    ModelBuilder build(m);
    std::unordered_map<int32_t, std::vector<TAtribut*>> columnsOf;
    for (TAtribut* attribute : m.Attributes.Items()) {
        columnsOf[attribute->ENTITYID].push_back(attribute);
    }
    std::unordered_map<int32_t, TIndex*> indexOf;
    for (TIndex* index : m.Indexes.Items()) {
        indexOf.try_emplace(index->ENTITYID, index);
    }
    std::unordered_map<int32_t, TAlterKeyItem*> keyItemOf;
    for (TAlterKeyItem* item : m.AlterKeyItems.Items()) {
        keyItemOf.try_emplace(item->ALTERKEYID, item);
    }
    std::unordered_map<int32_t, TAlterKey*> keyOf;
    for (TAlterKey* key : m.AlterKeys.Items()) {
        keyOf.try_emplace(key->ENTITYID, key);
    }
    std::unordered_set<const TBase*> droppedColumns;
    std::unordered_set<int32_t> droppedIndexes;
    for (int e = 0; e < m.Entities.Count(); e += 100) {
        TEntita& entity = *m.Entities.GetItem(e);
        const int32_t id = entity.ID;
        entity.NAME += "_renamed";
        const std::vector<TAtribut*>& columns = columnsOf.at(id);
        columns[7]->NAME += "_x";
        columns[8]->DATATYPEID = kNumberType;
        droppedColumns.insert(columns[9]);
        build.Attribute(entity, entity.NAME + "_new", kStringType);
        droppedIndexes.insert(indexOf.at(id)->ID);
        keyItemOf.at(keyOf.at(id)->ID)->ATTRIBUTEID = columns[10]->ID;
    }
    // A plain column, in no key, index or relationship: nothing else changes with it.
    DeleteWhere(m.Attributes, [&](const TBase& a) { return droppedColumns.contains(&a); });
    DeleteWhere(m.IndexItems,
                [&](const TBase& i) { return droppedIndexes.contains(static_cast<const TIndex_item&>(i).INDEXID); });
    DeleteWhere(m.Indexes, [&](const TBase& i) { return droppedIndexes.contains(i.ID); });
    for (int t = 0; t < 300; t += 100) {
        m.Triggers.GetItem(t)->SOURCE.push_back("-- edited");
    }
}

struct Models {
    explicit Models(int entities) : entities(entities) {
        Build(p, entities);
        ByteWriter writer;
        WriteToStream(p.model, writer);
        const std::vector<uint8_t> bytes = writer.TakeBytes();
        changed = std::make_unique<TProjekt>(p.global);
        LoadFromMemory(*changed, bytes);
        Change(*changed);
    }
    int entities;
    TestProject p;
    std::unique_ptr<TProjekt> changed;
};

// The models of the last size asked for.
Models& GetModels(int entities) {
    static std::unique_ptr<Models> models;
    if (!models || models->entities != entities) {
        models.reset();
        models = std::make_unique<Models>(entities);
    }
    return *models;
}

// The dialog's tree asks every pair and every part.
int CountChanged(const TProjZmeny& changes) {
    int changed = 0;
    for (const TCompareList* list : {&changes.DictTypes, &changes.Triggers, &changes.TextObjects, &changes.Procedures,
                                     &changes.Views, &changes.Entities}) {
        for (const TProjZmenaPredek* item : *list) {
            changed += item->IsChanged();
            if (list == &changes.Entities) {
                const auto& entity = static_cast<const TProjZmenaEntita&>(*item);
                for (const TCompareList* parts : {&entity.Attributes, &entity.Indexes, &entity.AlterKeys}) {
                    for (const TProjZmenaPredek* part : *parts) {
                        changed += part->IsChanged();
                    }
                }
            }
        }
    }
    return changed;
}

int CountItems(const TProjZmeny& changes) {
    int items = changes.DictTypes.Count() + changes.Triggers.Count() + changes.TextObjects.Count() +
                changes.Procedures.Count() + changes.Views.Count() + changes.Entities.Count();
    for (const TProjZmenaPredek* item : changes.Entities) {
        const auto& entity = static_cast<const TProjZmenaEntita&>(*item);
        items += entity.Attributes.Count() + entity.Indexes.Count() + entity.AlterKeys.Count();
    }
    return items;
}

double PeakRssMb() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmHWM:", 0) == 0) {
            return std::stod(line.substr(6)) / 1024.0;
        }
    }
    return 0;
}

void CompareModels(benchmark::State& state) {
    Models& models = GetModels(static_cast<int>(state.range(0)));
    zentaro::testing::FakeUiPrompt prompt;
    TProjZmeny changes(prompt);
    changes.NewModel = models.changed.get();
    changes.OldModel = &models.p.model;
    const auto mode = static_cast<uint8_t>(state.range(1));

    changes.CompareMode = mode;
    const size_t heapBefore = mallinfo2().uordblks;
    const double cpuBefore = bench::ProcessCpuSeconds();
    changes.CompareProjects();
    int changed = CountChanged(changes);
    state.counters["first_s"] = bench::ProcessCpuSeconds() - cpuBefore;
    state.counters["heap_mb"] = static_cast<double>(mallinfo2().uordblks - heapBefore) / (1024.0 * 1024.0);

    for (auto _ : state) {
        changes.Clear();
        changes.CompareMode = mode;
        changes.CompareProjects();
        changed = CountChanged(changes);
        benchmark::DoNotOptimize(changed);
    }
    state.counters["items"] = CountItems(changes);
    state.counters["changed"] = changed;
    state.counters["peak_rss_mb"] = PeakRssMb();
}

void Sizes(benchmark::internal::Benchmark* b) {
    for (int entities : {1000, 10000, 30000, 100000}) {
        for (int mode : {0, 1, 2}) {
            b->Args({entities, mode});
        }
    }
}

BENCHMARK(CompareModels)->ArgNames({"entities", "mode"})->Apply(Sizes)->Unit(benchmark::kMillisecond);

}  // namespace
