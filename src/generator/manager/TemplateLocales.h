#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace zentaro {

// A user-interface language of templates: the three-letter code stored in LANGUAGEWIN and its name.
struct TemplateLocale {
    std::string_view code;
    std::string_view name;
};

// The fixed list of languages, "---" "Language independent" first.
std::span<const TemplateLocale> TemplateLocales();
// The name of a code (compared without case); empty for a code the list lacks.
std::string_view TemplateLocaleName(std::string_view code);

// The choices of the language box for a template: the list, and a code read from a file that the
// list lacks appended as itself, so that it is shown and kept.
struct LocaleChoice {
    std::string code;
    std::string text;
};
std::vector<LocaleChoice> LocaleChoices(std::string_view currentCode);

}  // namespace zentaro
