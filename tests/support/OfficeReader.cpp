#include "support/OfficeReader.h"

namespace zentaro::testing {

bool OfficeAvailable() {
    return ProgramOnPath("soffice");
}

ProgramResult ConvertWithOffice(const std::vector<std::filesystem::path>& files, const std::string& filter,
                                const std::filesystem::path& outDir) {
    const std::filesystem::path profile = outDir / "office-profile";
    std::vector<std::string> argv = {"soffice",      "-env:UserInstallation=file://" + profile.string(),
                                     "--headless",   "--norestore",
                                     "--convert-to", filter,
                                     "--outdir",     outDir.string()};
    for (const std::filesystem::path& file : files) {
        argv.push_back(file.string());
    }
    return RunProgram(argv, "");
}

}  // namespace zentaro::testing
