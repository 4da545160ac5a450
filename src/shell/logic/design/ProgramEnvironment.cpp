#include "shell/logic/design/ProgramEnvironment.h"

#include "shell/logic/mainwindow/FileNames.h"

namespace zentaro {

void ProgramEnvironment::AddRecentFile(const std::filesystem::path& file) {
    if (global_.RecentFiles != nullptr) {
        global_.RecentFiles->AddFile(CanonicalFileName(file));
    }
}

void ProgramEnvironment::StoreCustomColors(const std::string& colors) {
    global_.Settings.CustomColors = colors;
    global_.SaveSettings(false);
}

}  // namespace zentaro
