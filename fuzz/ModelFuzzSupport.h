#pragma once

#include <cstdlib>

#include "support/project/FakeGlobal.h"

// What both model-file fuzz targets share: a failed invariant aborts, so the fuzzer reports it,
// and one program-wide settings object with the test definition serves every input.
namespace zentaro::fuzzing {

inline void Check(bool ok) {
    if (!ok) {
        std::abort();
    }
}

inline testing::FakeGlobal& Global() {
    static testing::FakeGlobal* global = [] {
        auto* g = new testing::FakeGlobal;
        g->AddTestDefinition();
        return g;
    }();
    return *global;
}

}  // namespace zentaro::fuzzing
