#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <malloc.h>
#include <sys/mman.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "GeneratedModel.h"
#include "RealShapedModel.h"
#include "model/stream/ByteWriter.h"
#include "project/editing/ModelEditing.h"
#include "project/modelfile/ModelFile.h"
#include "project/modelfile/ModelFileError.h"
#include "support/project/ModelBuilder.h"
#include "support/project/OrderModel.h"

// Loading and saving a generated model of N entities with 25 attributes each (a key and 24
// others of three types, with descriptions), 1.5 N non-identifying relationships with their
// foreign-key columns, an index per entity and a submodel showing half the entities. Each form
// is measured in memory (writer and reader alone) and through a file (the whole save with its
// temporary file, flush and rename, and the whole load), beside what the machine needs to scan
// the same file into a reused buffer (with the share of it that was in the page cache before) and
// to write its bytes with fsync; memory rows give the resident size of the
// loaded model, the peak during the load and what stays after the model is closed.
namespace {

using zentaro::ByteWriter;
using zentaro::TProjekt;
using zentaro::testing::TestProject;

struct BenchModel {
    explicit BenchModel(int entityCount) {
        zentaro::bench::BuildGeneratedModel(p, entityCount);
        p.global.backup = false;
    }

    TestProject p;
};

BenchModel& Model(int entityCount) {
    static std::map<int, std::unique_ptr<BenchModel>> models;
    std::unique_ptr<BenchModel>& model = models[entityCount];
    if (!model) {
        model = std::make_unique<BenchModel>(entityCount);
    }
    return *model;
}

std::vector<uint8_t> BinaryBytes(TProjekt& model) {
    ByteWriter writer;
    WriteToStream(model, writer);
    return writer.TakeBytes();
}

std::string XmlText(TProjekt& model) {
    return zentaro::WriteXmlText(model);
}

std::filesystem::path BenchFile(const std::string& name) {
    return std::filesystem::temp_directory_path() / ("zentaro-bench-" + std::to_string(::getpid()) + "-" + name);
}

std::string FileName(const char* extension, int entityCount) {
    return "model" + std::to_string(entityCount) + extension;
}

// A file saved from the model for the time of one benchmark.
class SavedFile {
public:
    SavedFile(BenchModel& model, const std::string& name) : file_(BenchFile(name)) {
        zentaro::SaveModelToFile(model.p.model, file_);
    }
    ~SavedFile() { std::filesystem::remove(file_); }
    SavedFile(const SavedFile&) = delete;
    SavedFile& operator=(const SavedFile&) = delete;
    const std::filesystem::path& Path() const { return file_; }

private:
    std::filesystem::path file_;
};

double Seconds(const std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The processor time of this thread: on a shared machine loads and scans are compared by it.
double CpuSeconds() {
    timespec now{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// The share of the file's pages in the page cache, from 0 to 1.
double CachedShare(const std::filesystem::path& file) {
    const size_t size = std::filesystem::file_size(file);
    const int fd = ::open(file.c_str(), O_RDONLY);
    if (fd < 0 || size == 0) {
        if (fd >= 0) {
            ::close(fd);
        }
        return 0;
    }
    void* mapped = ::mmap(nullptr, size, PROT_READ, MAP_SHARED, fd, 0);
    ::close(fd);
    if (mapped == MAP_FAILED) {
        return 0;
    }
    const size_t page = static_cast<size_t>(::sysconf(_SC_PAGESIZE));
    std::vector<unsigned char> resident((size + page - 1) / page);
    double share = 0;
    if (::mincore(mapped, size, resident.data()) == 0) {
        share = static_cast<double>(
                    std::count_if(resident.begin(), resident.end(), [](unsigned char r) { return (r & 1) != 0; })) /
                static_cast<double>(resident.size());
    }
    ::munmap(mapped, size);
    return share;
}

// What the machine needs at least to load the file: its bytes read into a buffer that is already
// there (allocated and touched before, as a reader reusing its buffer has it) and every byte
// looked at; the fastest of a few runs, in processor time.
struct Scan {
    double seconds = 1e9;
    double cachedBefore = 0;  // the share of the file in the page cache before the first read
};

Scan ScanFile(const std::filesystem::path& file) {
    Scan scan;
    scan.cachedBefore = CachedShare(file);
    std::string buffer(std::filesystem::file_size(file), '\0');
    for (int run = 0; run < 5; ++run) {
        const double start = CpuSeconds();
        const int fd = ::open(file.c_str(), O_RDONLY);
        size_t used = 0;
        for (ssize_t got = 0; (got = ::read(fd, buffer.data() + used, buffer.size() - used)) > 0;) {
            used += static_cast<size_t>(got);
        }
        ::close(fd);
        unsigned sum = 0;
        for (size_t i = 0; i < used; ++i) {
            sum += static_cast<unsigned char>(buffer[i]);
        }
        benchmark::DoNotOptimize(sum);
        scan.seconds = std::min(scan.seconds, CpuSeconds() - start);
    }
    return scan;
}

// Writing the bytes to a new file in the same folder and syncing it; the fastest of a few runs.
double FsyncWriteSeconds(const std::filesystem::path& file) {
    std::string bytes(std::filesystem::file_size(file), '\0');
    std::ifstream(file, std::ios::binary).read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    const std::filesystem::path copy = file.string() + ".copy";
    double best = 1e9;
    for (int run = 0; run < 3; ++run) {
        const auto start = std::chrono::steady_clock::now();
        const int fd = ::open(copy.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        size_t done = 0;
        for (ssize_t put = 0;
             done < bytes.size() && (put = ::write(fd, bytes.data() + done, bytes.size() - done)) > 0;) {
            done += static_cast<size_t>(put);
        }
        ::fsync(fd);
        ::close(fd);
        best = std::min(best, Seconds(start));
        std::filesystem::remove(copy);
    }
    return best;
}

// Kilobytes from /proc/self/status ("VmRSS", "VmHWM").
double StatusKb(const std::string& key) {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind(key + ":", 0) == 0) {
            return std::atof(line.c_str() + key.size() + 1);
        }
    }
    return 0;
}

double ResidentMb() {
    ::malloc_trim(0);
    return StatusKb("VmRSS") / 1024;
}

// The peak resident size is counted again from now on.
void ResetPeak() {
    std::ofstream("/proc/self/clear_refs") << "5";
}

void BM_WriteBinary(benchmark::State& state) {
    TProjekt& model = Model(static_cast<int>(state.range(0))).p.model;
    for (auto _ : state) {
        benchmark::DoNotOptimize(BinaryBytes(model));
    }
    state.counters["bytes"] = static_cast<double>(BinaryBytes(model).size());
}

void BM_ReadBinary(benchmark::State& state) {
    BenchModel& source = Model(static_cast<int>(state.range(0)));
    const std::vector<uint8_t> bytes = BinaryBytes(source.p.model);
    for (auto _ : state) {
        TProjekt model(source.p.global);
        LoadFromMemory(model, bytes);
        model.RepairSubmodelItems();
        model.UpdateSubmodelItems();
        model.UpgradeAfterLoad();
        benchmark::DoNotOptimize(model.Attributes.Count());
    }
}

void BM_WriteXml(benchmark::State& state) {
    TProjekt& model = Model(static_cast<int>(state.range(0))).p.model;
    for (auto _ : state) {
        benchmark::DoNotOptimize(XmlText(model));
    }
    state.counters["bytes"] = static_cast<double>(XmlText(model).size());
}

void BM_ReadXml(benchmark::State& state) {
    BenchModel& source = Model(static_cast<int>(state.range(0)));
    const std::string text = XmlText(source.p.model);
    for (auto _ : state) {
        TProjekt model(source.p.global);
        LoadFromXmlText(model, text);
        benchmark::DoNotOptimize(model.Attributes.Count());
    }
}

// The whole load of the file, as a multiple of scanning it (both in processor time).
void LoadFile(benchmark::State& state, const char* extension) {
    const int entityCount = static_cast<int>(state.range(0));
    BenchModel& source = Model(entityCount);
    const SavedFile file(source, FileName(extension, entityCount));
    const Scan scan = ScanFile(file.Path());
    double total = 0;
    for (auto _ : state) {
        const double start = CpuSeconds();
        TProjekt model(source.p.global);
        if (!LoadModelFile(model, file.Path())) {
            state.SkipWithError("the model did not load");
            return;
        }
        total += CpuSeconds() - start;
    }
    state.counters["MB"] = static_cast<double>(std::filesystem::file_size(file.Path())) / 1e6;
    state.counters["load_cpu_ms"] = total / static_cast<double>(state.iterations()) * 1e3;
    state.counters["scan_ms"] = scan.seconds * 1e3;
    state.counters["x_scan"] = total / static_cast<double>(state.iterations()) / scan.seconds;
    state.counters["cached_before"] = scan.cachedBefore;
}

// The whole save, as a multiple of writing the same bytes with fsync.
void SaveFile(benchmark::State& state, const char* extension) {
    const int entityCount = static_cast<int>(state.range(0));
    BenchModel& source = Model(entityCount);
    const SavedFile file(source, FileName(extension, entityCount));
    const double fsyncWrite = FsyncWriteSeconds(file.Path());
    double total = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        if (!SaveModelToFile(source.p.model, file.Path())) {
            state.SkipWithError("the model was not saved");
            return;
        }
        total += Seconds(start);
    }
    state.counters["fsync_write_ms"] = fsyncWrite * 1e3;
    state.counters["x_fsync_write"] = total / static_cast<double>(state.iterations()) / fsyncWrite;
}

// Resident memory of a loaded model, the peak during its load, and what is left after it is closed
// and loaded again: the second and third loads must not leave more behind than the first.
void LoadMemory(benchmark::State& state, const char* extension) {
    const int entityCount = static_cast<int>(state.range(0));
    BenchModel& source = Model(entityCount);
    const SavedFile file(source, FileName(extension, entityCount));
    double before = 0;
    double loaded = 0;
    double peak = 0;
    std::vector<double> afterClose;
    int attributes = 0;
    for (auto _ : state) {
        before = ResidentMb();
        for (int round = 0; round < 3; ++round) {
            ResetPeak();
            {
                TProjekt model(source.p.global);
                if (!LoadModelFile(model, file.Path())) {
                    state.SkipWithError("the model did not load");
                    return;
                }
                if (round == 0) {
                    loaded = ResidentMb() - before;
                    peak = StatusKb("VmHWM") / 1024 - before;
                    attributes = model.Attributes.Count();
                }
            }
            afterClose.push_back(ResidentMb() - before);
        }
    }
    state.counters["model_MB"] = loaded;
    state.counters["peak_MB"] = peak;
    state.counters["peak_x_model"] = peak / loaded;
    state.counters["B_per_attribute"] = loaded * 1024 * 1024 / attributes;
    state.counters["sizeof_attribute"] = sizeof(zentaro::TAtribut);
    state.counters["closed1_MB"] = afterClose.at(0);
    state.counters["closed3_MB"] = afterClose.at(2);
}

void BM_LoadBinaryFile(benchmark::State& state) {
    LoadFile(state, ".dm2");
}
void BM_SaveBinaryFile(benchmark::State& state) {
    SaveFile(state, ".dm2");
}
void BM_LoadXmlFile(benchmark::State& state) {
    LoadFile(state, ".dmx");
}
void BM_SaveXmlFile(benchmark::State& state) {
    SaveFile(state, ".dmx");
}
void BM_BinaryLoadMemory(benchmark::State& state) {
    LoadMemory(state, ".dm2");
}
void BM_XmlLoadMemory(benchmark::State& state) {
    LoadMemory(state, ".dmx");
}

// The real-shaped model (bench::BuildRealShapedModel, a reverse-engineered PostgreSQL schema)
// saved as .dm2 and as .dmx and loaded as the program opens a file, the two forms alternating in
// each round: the median processor time of each and the XML load as a multiple of the binary one.
void BM_LoadRealShaped(benchmark::State& state) {
    const int tables = static_cast<int>(state.range(0));
    zentaro::testing::ShippedProject p{zentaro::bench::kPostgresId};
    zentaro::bench::BuildRealShapedModel(p.model, tables);
    p.global.backup = false;
    const std::filesystem::path binary = BenchFile(FileName(".dm2", tables));
    const std::filesystem::path xml = BenchFile(FileName(".dmx", tables));
    if (!zentaro::SaveModelToFile(p.model, binary) || !zentaro::SaveModelToFile(p.model, xml)) {
        state.SkipWithError("the model was not saved");
        return;
    }
    std::vector<double> binarySeconds;
    std::vector<double> xmlSeconds;
    const auto load = [&](const std::filesystem::path& file, std::vector<double>& seconds) {
        const double start = CpuSeconds();
        TProjekt model(p.global);
        const bool loaded = LoadModelFile(model, file);
        seconds.push_back(CpuSeconds() - start);
        return loaded;
    };
    for (auto _ : state) {
        if (!load(binary, binarySeconds) || !load(xml, xmlSeconds)) {
            state.SkipWithError("the model did not load");
            break;
        }
    }
    const auto median = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v.empty() ? 0.0 : v[v.size() / 2];
    };
    state.counters["dm2_MB"] = static_cast<double>(std::filesystem::file_size(binary)) / 1e6;
    state.counters["dmx_MB"] = static_cast<double>(std::filesystem::file_size(xml)) / 1e6;
    state.counters["dm2_cpu_s"] = median(binarySeconds);
    state.counters["dmx_cpu_s"] = median(xmlSeconds);
    state.counters["dmx_x_dm2"] = median(xmlSeconds) / median(binarySeconds);
    std::filesystem::remove(binary);
    std::filesystem::remove(xml);
}

// The key check of the whole model: every entity's keys into its children, as one pass.
void BM_CheckAllAttributes(benchmark::State& state) {
    TProjekt& model = Model(static_cast<int>(state.range(0))).p.model;
    for (auto _ : state) {
        zentaro::CheckAllAttributes(model);
        benchmark::DoNotOptimize(model.Attributes.Count());
    }
}

// A data-flow model whose processes each lie inside the one before, up to the depth a model file
// holds: the load numbers every level.
void BM_LoadProcessChain(benchmark::State& state) {
    TestProject p;
    int32_t level = 0;
    for (int i = 0; i < state.range(0); ++i) {
        level = p.build.Process("Step" + std::to_string(i), level).ID;
    }
    p.global.backup = false;
    const std::filesystem::path file = BenchFile("chain" + std::to_string(state.range(0)) + ".dm2");
    if (!zentaro::SaveModelToFile(p.model, file)) {
        state.SkipWithError("the model was not saved");
        return;
    }
    for (auto _ : state) {
        TProjekt model(p.global);
        if (!LoadModelFile(model, file)) {
            state.SkipWithError("the model did not load");
            break;
        }
    }
    state.counters["KB"] = static_cast<double>(std::filesystem::file_size(file)) / 1e3;
    std::filesystem::remove(file);
}

// The fuzz seed of deeply nested processes, as its replay runs it: loaded and written again until
// a write fails (the seed nests deeper than a file may) or four times.
void BM_DeepProcessSeed(benchmark::State& state) {
    const char* root = std::getenv("ZENTARO_SOURCE_DIR");
    std::ifstream in(std::filesystem::path(root != nullptr ? root : ZENTARO_SOURCE_ROOT) /
                         "fuzz/corpus/xml_model_file/deep_processes.dmx",
                     std::ios::binary);
    const std::string seed((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (seed.empty()) {
        state.SkipWithError("the seed was not found");
        return;
    }
    TestProject p;
    for (auto _ : state) {
        std::string text = seed;
        try {
            for (int round = 0; round < 4; ++round) {
                TProjekt model(p.global);
                LoadFromXmlText(model, text);
                text = XmlText(model);
            }
        } catch (const std::runtime_error&) {
            text.clear();
        }
        benchmark::DoNotOptimize(text.size());
    }
}

// Rounds set, not left to the library: a round of 10,000 entities outlasts its default time alone.
void Sizes(benchmark::internal::Benchmark* b) {
    b->Arg(1000)->Arg(2000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(5);
}

BENCHMARK(BM_WriteBinary)->Apply(Sizes);
BENCHMARK(BM_ReadBinary)->Apply(Sizes);
BENCHMARK(BM_WriteXml)->Apply(Sizes);
BENCHMARK(BM_ReadXml)->Apply(Sizes);
BENCHMARK(BM_LoadBinaryFile)->Apply(Sizes);
BENCHMARK(BM_SaveBinaryFile)->Apply(Sizes);
BENCHMARK(BM_LoadXmlFile)->Apply(Sizes);
BENCHMARK(BM_SaveXmlFile)->Apply(Sizes);
BENCHMARK(BM_BinaryLoadMemory)->Apply(Sizes)->Iterations(1);
BENCHMARK(BM_XmlLoadMemory)->Apply(Sizes)->Iterations(1);
BENCHMARK(BM_CheckAllAttributes)->Apply(Sizes);
BENCHMARK(BM_LoadRealShaped)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kSecond)->Iterations(3);
BENCHMARK(BM_LoadProcessChain)->Arg(500)->Arg(zentaro::kMaxProcessDepth)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DeepProcessSeed)->Unit(benchmark::kMillisecond);

}  // namespace
