#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "model/stream/ByteWriter.h"
#include "project/modelfile/ModelFile.h"
#include "support/project/ModelBuilder.h"

// Loading and saving a generated model of 2,000 entities with 25 attributes each (a key and 24
// others of three types, with descriptions), 3,000 non-identifying relationships with their
// foreign-key columns, an index per entity and a submodel showing half the entities: about
// 53,000 attributes. Each form is measured in memory (writer and reader alone) and through a
// file (the whole save with its temporary file, flush and rename, and the whole load).
namespace {

using zentaro::ByteWriter;
using zentaro::StringList;
using zentaro::TEntita;
using zentaro::TProjekt;
using zentaro::TRelace;
using zentaro::testing::kIntegerType;
using zentaro::testing::kNumberType;
using zentaro::testing::kStringType;
using zentaro::testing::TestProject;

constexpr int kEntities = 2000;
constexpr int kAttributesPerEntity = 25;
constexpr int kRelations = 3000;

struct BenchModel {
    BenchModel() {
        std::vector<TEntita*> entities;
        std::vector<zentaro::TAtribut*> keys;
        for (int e = 0; e < kEntities; ++e) {
            const std::string name = "Entity" + std::to_string(e);
            TEntita& entity = p.build.Entity(name);
            entity.POSITION = {(e % 50) * 200, (e / 50) * 300};
            entity.DESCRIPTION = {"The " + name + " of the generated model.", "Second line."};
            keys.push_back(&p.build.Key(entity, name + "_id", kIntegerType));
            for (int a = 1; a < kAttributesPerEntity; ++a) {
                const int type = a % 3 == 0 ? kIntegerType : (a % 3 == 1 ? kStringType : kNumberType);
                zentaro::TAtribut& attribute = p.build.Attribute(entity, name + "_col" + std::to_string(a), type);
                attribute.DESCRIPTION = "Column " + std::to_string(a);
                attribute.NOTNULL = a % 2 == 0;
            }
            p.build.Index(entity, "ix_" + name, {keys.back()});
            entities.push_back(&entity);
        }
        for (int r = 0; r < kRelations; ++r) {
            const int parent = r % kEntities;
            int child = (r * 37 + 11) % kEntities;
            if (child == parent) {
                child = (child + 1) % kEntities;
            }
            TRelace& relation = p.build.Relation(*entities[parent], *entities[child], TRelace::kNonIdentifying);
            p.build.ForeignKey(*entities[child], *keys[parent], relation).NAME += "_" + std::to_string(r);
        }
        zentaro::TSubmodel& main = *p.model.CreateMainSubmodel();
        main.ALIGNGRIDSTEPX = main.ALIGNGRIDSTEPY = 10;
        zentaro::TSubmodel& half = p.build.Submodel("Half");
        half.ALIGNGRIDSTEPX = half.ALIGNGRIDSTEPY = 10;
        for (int e = 0; e < kEntities; e += 2) {
            p.build.Place(half, *entities[e], entities[e]->POSITION);
        }
        p.model.UpdateSubmodelItems();
    }

    TestProject p;
};

BenchModel& Model() {
    static BenchModel model;
    return model;
}

std::vector<uint8_t> BinaryBytes() {
    ByteWriter writer;
    WriteToStream(Model().p.model, writer);
    return writer.TakeBytes();
}

std::string XmlText() {
    StringList lines;
    WriteXml(Model().p.model, lines);
    return zentaro::JoinLines(lines);
}

std::filesystem::path BenchFile(const char* name) {
    return std::filesystem::temp_directory_path() / ("zentaro-bench-" + std::to_string(::getpid()) + "-" + name);
}

void BM_WriteBinary(benchmark::State& state) {
    Model();  // built once, outside every measurement
    for (auto _ : state) {
        benchmark::DoNotOptimize(BinaryBytes());
    }
    state.counters["bytes"] = static_cast<double>(BinaryBytes().size());
}

void BM_ReadBinary(benchmark::State& state) {
    const std::vector<uint8_t> bytes = BinaryBytes();
    for (auto _ : state) {
        TProjekt model(Model().p.global);
        LoadFromMemory(model, bytes);
        model.RepairSubmodelItems();
        model.UpdateSubmodelItems();
        model.UpgradeAfterLoad();
        benchmark::DoNotOptimize(model.Attributes.Count());
    }
}

void BM_WriteXml(benchmark::State& state) {
    Model();
    for (auto _ : state) {
        benchmark::DoNotOptimize(XmlText());
    }
    state.counters["bytes"] = static_cast<double>(XmlText().size());
}

void BM_ReadXml(benchmark::State& state) {
    const std::string text = XmlText();
    for (auto _ : state) {
        TProjekt model(Model().p.global);
        LoadFromXmlText(model, text);
        benchmark::DoNotOptimize(model.Attributes.Count());
    }
}

void SaveAndLoad(benchmark::State& state, const char* name, bool save) {
    const std::filesystem::path file = BenchFile(name);
    Model().p.global.backup = false;
    SaveModelToFile(Model().p.model, file);
    for (auto _ : state) {
        if (save) {
            benchmark::DoNotOptimize(SaveModelToFile(Model().p.model, file));
        } else {
            TProjekt model(Model().p.global);
            benchmark::DoNotOptimize(LoadModelFile(model, file));
        }
    }
    std::filesystem::remove(file);
}

void BM_SaveBinaryFile(benchmark::State& state) {
    SaveAndLoad(state, "model.dm2", true);
}
void BM_LoadBinaryFile(benchmark::State& state) {
    SaveAndLoad(state, "model.dm2", false);
}
void BM_SaveXmlFile(benchmark::State& state) {
    SaveAndLoad(state, "model.dmx", true);
}
void BM_LoadXmlFile(benchmark::State& state) {
    SaveAndLoad(state, "model.dmx", false);
}

BENCHMARK(BM_WriteBinary)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadBinary)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteXml)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadXml)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveBinaryFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadBinaryFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveXmlFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadXmlFile)->Unit(benchmark::kMillisecond);

}  // namespace
