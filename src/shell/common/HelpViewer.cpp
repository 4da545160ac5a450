#include "shell/common/HelpViewer.h"

#include <QDesktopServices>

#include "shell/common/ShippedData.h"
#include "shell/logic/help/HelpMap.h"

namespace zentaro {

QUrl HelpUrl(int32_t context) {
    const QString mapFile = DataFilePath(std::string("help/") + HelpMap::kMapFile);
    const HelpMap map =
        mapFile.isEmpty() ? HelpMap() : HelpMap::Load(std::filesystem::path(mapFile.toStdString()).parent_path());
    const QString page = DataFilePath("help/" + map.PageOf(context));
    return page.isEmpty() ? QUrl() : QUrl::fromLocalFile(page);
}

void ShowHelpContext(int32_t context) {
    const QUrl url = HelpUrl(context);
    if (url.isValid()) {
        QDesktopServices::openUrl(url);
    }
}

}  // namespace zentaro
