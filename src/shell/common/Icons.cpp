#include "shell/common/Icons.h"

#include <string>

#include "shell/common/ShippedData.h"

namespace zentaro {

QIcon ProgramIcon(const char* name) {
    const QString file = DataFilePath(std::string("icons/") + name + ".svg");
    return file.isEmpty() ? QIcon() : QIcon(file);
}

QIcon ThemeIcon(const char* themeName, const char* fallback) {
    return QIcon::fromTheme(themeName, ProgramIcon(fallback));
}

}  // namespace zentaro
