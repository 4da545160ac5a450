#include "generator/manager/TemplateLocales.h"

#include <array>

#include "model/common/Cp1250.h"

namespace zentaro {

namespace {

constexpr std::array<TemplateLocale, 42> kTemplateLocaleTable{{
    {"---", "Language independent"},
    {"ara", "Arabic (Saudi Arabia)"},
    {"bgr", "Bulgarian"},
    {"cat", "Catalan"},
    {"chs", "Chinese (Simplified)"},
    {"cht", "Chinese (Traditional)"},
    {"csy", "Czech"},
    {"dan", "Danish"},
    {"dea", "German (Austria)"},
    {"des", "German (Switzerland)"},
    {"deu", "German (Germany)"},
    {"ell", "Greek"},
    {"ena", "English (Australia)"},
    {"enc", "English (Canada)"},
    {"eng", "English (United Kingdom)"},
    {"enu", "English (United States)"},
    {"esn", "Spanish (Spain)"},
    {"eti", "Estonian"},
    {"fin", "Finnish"},
    {"fra", "French (France)"},
    {"frb", "French (Belgium)"},
    {"frc", "French (Canada)"},
    {"hrv", "Croatian"},
    {"hun", "Hungarian"},
    {"isl", "Icelandic"},
    {"ita", "Italian (Italy)"},
    {"jpn", "Japanese"},
    {"kor", "Korean"},
    {"lth", "Lithuanian"},
    {"lvi", "Latvian"},
    {"nld", "Dutch (Netherlands)"},
    {"nor", "Norwegian (Bokmal)"},
    {"plk", "Polish"},
    {"ptb", "Portuguese (Brazil)"},
    {"ptg", "Portuguese (Portugal)"},
    {"rom", "Romanian"},
    {"rus", "Russian"},
    {"sky", "Slovak"},
    {"slv", "Slovenian"},
    {"sve", "Swedish"},
    {"trk", "Turkish"},
    {"ukr", "Ukrainian"},
}};

}  // namespace

std::span<const TemplateLocale> TemplateLocales() {
    return kTemplateLocaleTable;
}

std::string_view TemplateLocaleName(std::string_view code) {
    for (const TemplateLocale& locale : kTemplateLocaleTable) {
        if (cp1250::SameText(locale.code, code)) {
            return locale.name;
        }
    }
    return {};
}

std::vector<LocaleChoice> LocaleChoices(std::string_view currentCode) {
    std::vector<LocaleChoice> choices;
    for (const TemplateLocale& locale : kTemplateLocaleTable) {
        choices.push_back({std::string(locale.code), std::string(locale.name)});
    }
    if (!currentCode.empty() && TemplateLocaleName(currentCode).empty()) {
        choices.push_back({std::string(currentCode), std::string(currentCode)});
    }
    return choices;
}

}  // namespace zentaro
