/*
 * Decides where the HTML styles lie and registers factories that make the "RTF" and "HTML" objects
 * for script runs.
 */
#include "scripting/reports/ReportObjects.h"

#include "model/common/Text.h"
#include "project/settings/GlobalSettings.h"
#include "scripting/host/RunObjectProviders.h"
#include "scripting/reports/TZNAO_HTML.h"
#include "scripting/reports/TZNAO_Rtf.h"

namespace zentaro {

std::filesystem::path HtmlStyleRoot(const GlobalSettings& settings, const DataFolders& data) {
    const std::string configured = TrimBlanks(settings.pathstyles);
    // A configured folder is taken without testing that it exists; blanks alone count as not
    // configured.
    if (!configured.empty()) {
        return std::filesystem::path(configured);
    }
    std::error_code error;
    // With the error code a folder that cannot be read counts as missing instead of throwing, and
    // the shipped one is used.
    if (!data.user.empty() && std::filesystem::is_directory(data.user / "styles", error)) {
        return data.user / "styles";
    }
    return data.shipped.empty() ? std::filesystem::path() : data.shipped / "styles";
}

void RegisterReportObjects(RunObjectProviders& providers, const GlobalSettings& settings, DataFolders data) {
    providers.Register("RTF", [](TProjekt*) { return std::make_unique<TZNAO_Rtf>(); });
    // The settings are captured by reference and must outlive the providers; the data folders are
    // moved into the factory. For a "filehtml" of "/out/a.htm" the folder passed is "/out".
    providers.Register("HTML", [&settings, data = std::move(data)](TProjekt*) {
        return std::make_unique<TZNAO_HTML>(HtmlStyleRoot(settings, data),
                                            std::filesystem::path(settings.filehtml).parent_path());
    });
}

}  // namespace zentaro
