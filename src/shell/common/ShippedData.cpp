#include "shell/common/ShippedData.h"

#include <QCoreApplication>
#include <system_error>

#include "project/settings/TGlobal.h"

namespace zentaro {

namespace fs = std::filesystem;

fs::path ShippedDataFolder() {
    std::error_code error;
    if (QCoreApplication::instance() != nullptr) {
        const fs::path installed =
            fs::path(QCoreApplication::applicationDirPath().toStdString()) / ".." / "share" / "zentaro";
        if (fs::is_directory(installed, error)) {
            return installed.lexically_normal();
        }
    }
    return fs::path(ZENTARO_SOURCE_DATA_DIR);
}

DataFolders CurrentDataFolders() {
    return {ShippedDataFolder(), Global != nullptr ? Global->Locations().data.user : DefaultUserDataFolder()};
}

QString DataFilePath(const std::string& relativePath) {
    const std::optional<fs::path> found = CurrentDataFolders().Find(relativePath);
    return found ? QString::fromStdString(found->string()) : QString();
}

}  // namespace zentaro
