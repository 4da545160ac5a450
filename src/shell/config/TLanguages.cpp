#include "shell/config/TLanguages.h"

#include <QLocale>
#include <set>

namespace zentaro {

namespace {

// Every language and territory the locale data knows, named "Language (Territory)".
std::vector<LanguageEntry> SystemLanguages() {
    std::vector<LanguageEntry> entries;
    std::set<std::string> codes;
    for (const QLocale& locale :
         QLocale::matchingLocales(QLocale::AnyLanguage, QLocale::AnyScript, QLocale::AnyTerritory)) {
        if (locale.language() == QLocale::C || locale.territory() == QLocale::AnyTerritory) {
            continue;
        }
        const QStringList parts = locale.name().split('_');
        if (parts.size() < 2) {
            continue;
        }
        // One language version per code: a code names what the templates are written in.
        const std::string code = LanguageCode(parts[0].toStdString(), parts[1].toStdString());
        if (code.empty() || !codes.insert(code).second) {
            continue;
        }
        const QString name =
            QLocale::languageToString(locale.language()) + " (" + QLocale::territoryToString(locale.territory()) + ")";
        entries.push_back({name.toStdString(), code,
                           static_cast<int32_t>(locale.territory()) << 10 | static_cast<int32_t>(locale.language())});
    }
    return entries;
}

}  // namespace

TLanguages::TLanguages(bool withIndependent) : list_(SystemLanguages(), withIndependent) {}

}  // namespace zentaro
