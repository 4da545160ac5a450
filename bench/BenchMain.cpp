#include <benchmark/benchmark.h>

#include "model/common/HugePages.h"

// The benchmarks' main: the heap starts as the program's does.
int main(int argc, char** argv) {
    zentaro::RestartWithHugePageHeap(argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
