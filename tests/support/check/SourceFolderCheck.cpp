#include <gtest/gtest.h>

#include "support/SourceFolder.h"

// Without a checkout no test of the program can read what it needs: all are skipped, and say why.
namespace zentaro::testing {
namespace {

class SourceFolderCheck : public ::testing::Environment {
public:
    void SetUp() override {
        if (!SourceFolder().empty()) {
            return;
        }
        if (const char* given = GivenSourceFolder()) {
            GTEST_SKIP() << "ZENTARO_SOURCE_DIR names " << given
                         << ", which holds no data/Zentaro.TS2: set it to the checkout";
        }
        GTEST_SKIP() << "ZENTARO_SOURCE_DIR is not set and the folder the tests were built from ("
                     << BuiltSourceFolder().string() << ") holds no checkout: set ZENTARO_SOURCE_DIR to the checkout";
    }
};

[[maybe_unused]] ::testing::Environment* const kSourceFolderCheck =
    ::testing::AddGlobalTestEnvironment(new SourceFolderCheck);

}  // namespace
}  // namespace zentaro::testing
