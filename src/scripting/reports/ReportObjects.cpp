#include "scripting/reports/ReportObjects.h"

#include <filesystem>

#include "project/settings/GlobalSettings.h"
#include "scripting/host/RunObjectProviders.h"
#include "scripting/reports/TZNAO_HTML.h"
#include "scripting/reports/TZNAO_Rtf.h"

namespace zentaro {

void RegisterReportObjects(RunObjectProviders& providers, const GlobalSettings& settings) {
    providers.Register("RTF", [](TProjekt*) { return std::make_unique<TZNAO_Rtf>(); });
    providers.Register("HTML", [&settings](TProjekt*) {
        return std::make_unique<TZNAO_HTML>(std::filesystem::path(settings.pathstyles),
                                            std::filesystem::path(settings.filehtml).parent_path());
    });
}

}  // namespace zentaro
