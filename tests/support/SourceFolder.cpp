#include "support/SourceFolder.h"

#include <cstdlib>
#include <system_error>

namespace zentaro::testing {

namespace fs = std::filesystem;

fs::path BuiltSourceFolder() {
    return ZENTARO_BUILT_SOURCE_DIR;
}

const char* GivenSourceFolder() {
    const char* given = std::getenv("ZENTARO_SOURCE_DIR");
    return given != nullptr && *given != '\0' ? given : nullptr;
}

const fs::path& SourceFolder() {
    static const fs::path folder = [] {
        const fs::path candidate = GivenSourceFolder() != nullptr ? fs::path(GivenSourceFolder()) : BuiltSourceFolder();
        std::error_code ec;
        return fs::is_regular_file(candidate / "data" / "Zentaro.TS2", ec) ? candidate : fs::path();
    }();
    return folder;
}

}  // namespace zentaro::testing
