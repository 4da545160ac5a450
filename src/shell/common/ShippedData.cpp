#include "shell/common/ShippedData.h"

#include <QCoreApplication>
#include <system_error>

#include "project/settings/ConfigLocations.h"

namespace zentaro {

namespace fs = std::filesystem;

fs::path ShippedDataFolder() {
    std::error_code error;
    if (QCoreApplication::instance() != nullptr) {
        const fs::path installed =
            fs::path(QCoreApplication::applicationDirPath().toStdString()) / ZENTARO_INSTALLED_DATA_DIR;
        if (fs::is_directory(installed, error)) {
            return installed.lexically_normal();
        }
    }
    return fs::path(ZENTARO_SOURCE_DATA_DIR);
}

DataFolders ProgramDataFolders() {
    return ConfigLocations::FromEnvironment(ShippedDataFolder()).data;
}

QString DataFilePath(const std::string& relativePath) {
    const std::optional<fs::path> found = ProgramDataFolders().Find(relativePath);
    return found ? QString::fromStdString(found->string()) : QString();
}

}  // namespace zentaro
